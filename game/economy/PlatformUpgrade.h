#pragma once
// The next platform of the track. Once every platform of the track is out, the button retires
// (its level back to 0) and the next-track button takes its place.
#include "engine/scene/Object.h"
#include "game/economy/UpgradeBase.h"

namespace CorvaneSDKSlim {

class PlatformUpgrade : public UpgradeBase {
    BT_COMPONENT(PlatformUpgrade)
public:
    // The next-track button's object.
    engine::Ref<engine::GameObject> NextTrackButon;

    void Upgrade() override;
    int GetUpgradeCost() const override;
    void UpdateButtonStatus() override;
    void onAllplatformspawned();

    std::vector<std::string> SetRefs() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace CorvaneSDKSlim
