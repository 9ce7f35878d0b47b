/*
 * Switches two lists of button objects on and off in answer to the game manager's events. The
 * subscriptions last only while this component is enabled, so its own object should not be in the
 * lists: once hidden, it would not hear the next level start.
 */
#include "game/economy/UpgradeButtons.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameManagerBase.h"

namespace CorvaneSDKSlim {
namespace {

using GameManagerV1::GameManagerBase;

// References that resolve to nothing are skipped, so a list may hold unfilled slots.
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& i_Objects, bool i_Active) {
    for (const auto& ref : i_Objects)
        if (engine::GameObject* object = ref.Get())
            object->SetActive(i_Active);
}

} // namespace

// The free-offer list is left alone here; only the normal buttons come back.
void UpgradeButtons::onLevelStarted() {
    SetAllActive(m_ButtonObjects, true);
}

void UpgradeButtons::onLevelCompleted() {
    SetAllActive(m_ButtonObjects, false);
    SetAllActive(m_ButtonRVObjects, false);
}

void UpgradeButtons::onGameReset() {
    SetAllActive(m_ButtonObjects, false);
}

void UpgradeButtons::OnEnable() {
    GameManagerBase::OnLevelStarted.Add(this, &UpgradeButtons::onLevelStarted);
    GameManagerBase::OnLevelCompleted.Add(this, &UpgradeButtons::onLevelCompleted);
    GameManagerBase::OnGameReset.Add(this, &UpgradeButtons::onGameReset);
}

void UpgradeButtons::OnDisable() {
    GameManagerBase::OnLevelStarted.Remove(this, &UpgradeButtons::onLevelStarted);
    GameManagerBase::OnLevelCompleted.Remove(this, &UpgradeButtons::onLevelCompleted);
    GameManagerBase::OnGameReset.Remove(this, &UpgradeButtons::onGameReset);
}

} // namespace CorvaneSDKSlim
