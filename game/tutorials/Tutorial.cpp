/*
 * Switches the hint's animator on and off from input events and a stored flag. Enabling the
 * component with the hint not yet done, or lifting the finger, goes through Show; touching or
 * dragging goes through Stop. The first platform drag stores the flag that turns each later Show
 * into a Stop.
 */
#include "game/tutorials/Tutorial.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UIAnimator.h"
#include "game/input/InputManager.h"
#include "game/input/Player.h"
#include "game/tutorials/RewindAnimator.h"
#include "game/tutorials/TutorialKeys.h"

namespace CorvaneSDKSlim {

bool Tutorial::IsTutorialDone() {
    return engine::Prefs::GetInt(TutorialKeys::Tutorial, 0) == 1;
}

void Tutorial::OnEnable() {
    if (IsTutorialDone())
        Stop();
    else
        Show();
    InputManager::OnInputDown.Add(this, &Tutorial::onInputDown);
    InputManager::OnDrag.Add(this, &Tutorial::onDrag);
    InputManager::OnInputUp.Add(this, &Tutorial::onInputUp);
    Player::OnPlatformDragged.Add(this, &Tutorial::onPlatformDragged);
}

void Tutorial::OnDisable() {
    InputManager::OnInputDown.Remove(this, &Tutorial::onInputDown);
    InputManager::OnDrag.Remove(this, &Tutorial::onDrag);
    InputManager::OnInputUp.Remove(this, &Tutorial::onInputUp);
    Player::OnPlatformDragged.Remove(this, &Tutorial::onPlatformDragged);
}

void Tutorial::Show() {
    if (IsTutorialDone()) {
        Stop();
        return;
    }
    if (engine::UIAnimator* animator = m_Animator.Get())
        animator->Enabled(true);
}

void Tutorial::Stop() {
    RewindAndDisable(m_Animator.Get());
}

void Tutorial::onInputDown(engine::Vec2) {
    if (m_Animator && m_Animator->Enabled())
        Stop();
}

void Tutorial::onDrag(engine::Vec2) {
    // Drag events can repeat; the first one switches the animator off, so the others do not rewind
    // it again.
    if (m_Animator && m_Animator->Enabled())
        Stop();
}

void Tutorial::onInputUp() {
    // Releases after the first platform drag land here too; Show reads the stored flag and does
    // not start the hint again.
    Show();
}

void Tutorial::onPlatformDragged() {
    if (IsTutorialDone())
        return;
    Stop();
    engine::Prefs::SetInt(TutorialKeys::Tutorial, 1);
}

} // namespace CorvaneSDKSlim
