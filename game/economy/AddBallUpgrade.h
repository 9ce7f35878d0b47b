#pragma once
// One more ball in the pipe. Possible while the ball spawner last reported room for another ball;
// otherwise the button greys out and shows "MAX".
#include "game/economy/UpgradeBase.h"

namespace CorvaneSDKSlim {

class AddBallUpgrade : public UpgradeBase {
    BT_COMPONENT(AddBallUpgrade)
public:
    void Upgrade() override;
    int GetUpgradeCost() const override;
    void UpdateButtonStatus() override;
    void onBallSpawnable(bool i_value);

    void OnEnable() override;
    void OnDisable() override;

protected:
    bool ShowsMaxText() const override { return true; }
};

} // namespace CorvaneSDKSlim
