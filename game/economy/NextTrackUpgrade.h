#pragma once
// Finishes this track and goes on to the next level. Shown once the track is full (the platform
// button shows it), it scales in, and a game reset hides it again.
#include "game/economy/UpgradeBase.h"

namespace CorvaneSDKSlim {

class NextTrackUpgrade : public UpgradeBase {
    BT_COMPONENT(NextTrackUpgrade)
public:
    static constexpr float k_ScaleInDuration = 0.3f;

    void Upgrade() override;
    int GetUpgradeCost() const override;
    void UpdateButtonStatus() override;
    void NextTrack();
    void onGameReset();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace CorvaneSDKSlim
