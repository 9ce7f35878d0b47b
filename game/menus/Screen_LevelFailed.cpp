/*
 * Looks up the restart button, has its presence checked at load, and on enabling ties its tap to a
 * game reset followed by closing the screen.
 */
#include "game/menus/Screen_LevelFailed.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/menus/ScreenParts.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {

// The back button resolves to the same control as the tap, so leaving this screen that way has no
// path around the restart.
engine::Button* Screen_LevelFailed::BackButton() const {
    return m_TapToRestart.Get();
}

void Screen_LevelFailed::SetRefs() {
    MenuScreenBase::SetRefs();
    m_TapToRestart = gameObject().FindDeepChild<ExtendedButton>("Tap To Restart");
}

void Screen_LevelFailed::OnLoaded(engine::LoadContext& context) {
    MenuScreenBase::OnLoaded(context);
    RequireChild(context, m_TapToRestart, "Screen_LevelFailed", "Tap To Restart", "an ExtendedButton");
}

void Screen_LevelFailed::OnEnable() {
    if (ExtendedButton* tap = m_TapToRestart.Get())
        tap->Setup([this] { OnTapToRestart(); });
    ShowLevelLine(m_LevelNumber);
}

void Screen_LevelFailed::OnTapToRestart() {
    GameManager::Instance().ResetGame();
    Close();
}

} // namespace CorvaneSDKSlim
