#pragma once
// Three equal balls become one of the next level. Impossible from the moment the button is enabled
// until the ball spawner reports that three balls of one level exist; meanwhile it shows "MAX" and
// offers no free merge.
#include "game/economy/UpgradeBase.h"

namespace CorvaneSDKSlim {

class MergeUpgrade : public UpgradeBase {
    BT_COMPONENT(MergeUpgrade)
public:
    void Upgrade() override;
    int GetUpgradeCost() const override;
    void UpdateButtonStatus() override;
    void onMergeable(bool i_value);

    void OnEnable() override;
    void OnDisable() override;

protected:
    bool ShowsMaxText() const override { return true; }
    bool IsMergeUpgrade() const override { return true; }
};

} // namespace CorvaneSDKSlim
