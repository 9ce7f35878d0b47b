/*
 * Restarts one coroutine on each release; it waits for the drag hint to be done, then for the idle
 * delay, and then calls Show. Reaching top speed hides the hint and stores the done flag, after
 * which releases start nothing. m_ShowRoutine holds the pending wait, so that a new release or a
 * disable can stop it.
 */
#include "game/tutorials/TapTutorial.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "game/config/GameConfig.h"
#include "game/input/InputManager.h"
#include "game/input/Player.h"
#include "game/tutorials/RewindAnimator.h"
#include "game/tutorials/Tutorial.h"
#include "game/tutorials/TutorialKeys.h"

namespace CorvaneSDKSlim {

bool TapTutorial::IsTutorialDone() {
    return engine::Prefs::GetInt(TutorialKeys::TapTutorial, 0) == 1;
}

void TapTutorial::OnEnable() {
    Stop();
    InputManager::OnInputUp.Add(this, &TapTutorial::onInputUp);
    Player::OnReachedMaxSpeed.Add(this, &TapTutorial::onReachedMaxSpeed);
}

void TapTutorial::OnDisable() {
    InputManager::OnInputUp.Remove(this, &TapTutorial::onInputUp);
    Player::OnReachedMaxSpeed.Remove(this, &TapTutorial::onReachedMaxSpeed);
    if (m_ShowRoutine)
        StopRoutine(m_ShowRoutine);
    m_ShowRoutine = {};
}

void TapTutorial::onInputUp() {
    if (IsTutorialDone())
        return;
    if (m_ShowRoutine)
        StopRoutine(m_ShowRoutine);
    m_ShowRoutine = StartRoutine(ShowRoutine());
}

engine::Routine TapTutorial::ShowRoutine() {
    // Checked every frame, so the idle delay begins only once the drag hint is done, however long
    // ago the release was.
    while (!Tutorial::IsTutorialDone())
        co_await engine::NextFrame();
    co_await engine::WaitSeconds(GameConfig::Instance()->GamePlay.InputDelayForHandPointerActivation);
    // The wait is over, so the handle is cleared before Show; a later release or disable then
    // finds nothing to stop.
    m_ShowRoutine = {};
    Show();
}

void TapTutorial::Show() {
    // Checked again because top speed may come during the wait: onReachedMaxSpeed does not stop
    // the routine, which can still arrive here after the flag is stored.
    if (IsTutorialDone() || !Tutorial::IsTutorialDone()) {
        Stop();
        return;
    }
    engine::GameObject* hint = m_TapTutorialObject.Get();
    if (hint && !hint->ActiveSelf()) {
        hint->SetActive(true);
        if (engine::UIAnimator* animator = m_Animator.Get())
            animator->Enabled(true);
    }
}

void TapTutorial::Stop() {
    engine::GameObject* hint = m_TapTutorialObject.Get();
    if (!hint || !hint->ActiveSelf())
        return;
    RewindAndDisable(m_Animator.Get());
    hint->SetActive(false);
}

void TapTutorial::onReachedMaxSpeed() {
    if (IsTutorialDone())
        return;
    Stop();
    engine::Prefs::SetInt(TutorialKeys::TapTutorial, 1);
}

} // namespace CorvaneSDKSlim
