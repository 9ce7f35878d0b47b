#pragma once
// Shows the upgrade buttons while a level is played: on when it starts, off (with the free-offer
// buttons) when it is completed, and off again at a game reset.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace CorvaneSDKSlim {

class UpgradeButtons : public engine::Component {
    BT_COMPONENT(UpgradeButtons)
public:
    std::vector<engine::Ref<engine::GameObject>> m_ButtonObjects;
    std::vector<engine::Ref<engine::GameObject>> m_ButtonRVObjects;

    void onLevelStarted();
    void onLevelCompleted();
    void onGameReset();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace CorvaneSDKSlim
