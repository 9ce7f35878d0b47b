/*
 * Runs a cycle of hide, wait and show. A started or completed level and each release hide the hand
 * and start a wait, after which ShowPointer shows the hand or, if the stored flag is set, keeps it
 * hidden. A loaded level only hides it. The flag is stored as the hand is shown, so later waits
 * still run but end with it hidden.
 */
#include "game/tutorials/HandPointer.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"
#include "game/input/InputManager.h"
#include "game/tutorials/TutorialKeys.h"

namespace CorvaneSDKSlim {

using GameManagerV1::GameManagerBase;

void HandPointer::OnEnable() {
    GameManagerBase::OnLevelLoaded.Add(this, &HandPointer::onLevelLoaded);
    GameManagerBase::OnLevelStarted.Add(this, &HandPointer::HideAndWait);
    GameManagerBase::OnLevelCompleted.Add(this, &HandPointer::HideAndWait);
    InputManager::OnInputUp.Add(this, &HandPointer::onInputUp);
}

void HandPointer::OnDisable() {
    GameManagerBase::OnLevelLoaded.Remove(this, &HandPointer::onLevelLoaded);
    GameManagerBase::OnLevelStarted.Remove(this, &HandPointer::HideAndWait);
    GameManagerBase::OnLevelCompleted.Remove(this, &HandPointer::HideAndWait);
    InputManager::OnInputUp.Remove(this, &HandPointer::onInputUp);
}

void HandPointer::Hide() {
    if (engine::GameObject* hand = handPointer.Get())
        hand->SetActive(false);
}

void HandPointer::onLevelLoaded() {
    Hide();
}

void HandPointer::HideAndWait() {
    Hide();
    StartRoutine(WaitThenShow());
}

void HandPointer::onInputUp() {
    // Drops waits already running, so that the idle delay counts from this release and not from an
    // earlier one or from the level start.
    StopAllRoutines();
    HideAndWait();
}

engine::Routine HandPointer::WaitThenShow() {
    co_await engine::WaitSeconds(GameConfig::Instance()->GamePlay.InputDelayForHandPointerActivation);
    ShowPointer();
}

void HandPointer::ShowPointer() {
    if (engine::Prefs::GetInt(TutorialKeys::TutorialHandShown, 0) != 0) {
        Hide();
        return;
    }
    if (engine::GameObject* hand = handPointer.Get())
        hand->SetActive(true);
    engine::Prefs::SetInt(TutorialKeys::TutorialHandShown, 1);
}

} // namespace CorvaneSDKSlim
