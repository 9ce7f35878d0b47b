/*
 * Closes the welcome screen on a tap or on the level-started event, whichever comes first, and
 * picks between the settings and vibration buttons from the menu variables. The event is listened
 * to only between OnEnable and OnDisable.
 */
#include "game/menus/Screen_Welcome.h"

#include "engine/scene/GameObject.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"
#include "game/menus/ScreenParts.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {

engine::Button* Screen_Welcome::BackButton() const {
    return m_TapToStart.Get();
}

void Screen_Welcome::SetRefs() {
    MenuScreenBase::SetRefs();
    m_TapToStart = gameObject().FindDeepChild<ExtendedButton>("Tap To Start Button");
    m_SettingsButton = gameObject().FindDeepChild("SettingsButton");
    m_VibrationButton = gameObject().FindDeepChild("VibrationButton");
}

void Screen_Welcome::OnLoaded(engine::LoadContext& context) {
    MenuScreenBase::OnLoaded(context);
    constexpr const char* me = "Screen_Welcome";
    RequireChild(context, m_TapToStart, me, "Tap To Start Button", "an ExtendedButton");
    RequireChild(context, m_SettingsButton, me, "SettingsButton", "an object");
    RequireChild(context, m_VibrationButton, me, "VibrationButton", "an object");
}

void Screen_Welcome::OnEnable() {
    // The event belongs to the class, not to this screen, so each Add needs the matching Remove in
    // OnDisable; without it the handlers would pile up with every opening.
    GameManagerV1::GameManagerBase::OnLevelStarted.Add(this, &Screen_Welcome::OnLevelStarted);
    // The level is started by game flow, not by this tap. The screen also comes back when the
    // settings close, with the level already running: there the tap is the only way past it.
    if (ExtendedButton* tap = m_TapToStart.Get())
        tap->Setup([this] { Close(); });
    ApplySettingsChoice();
}

void Screen_Welcome::OnDisable() {
    GameManagerV1::GameManagerBase::OnLevelStarted.Remove(this, &Screen_Welcome::OnLevelStarted);
}

// The button choice is made again after a base reset, not only on enabling.
void Screen_Welcome::Reset() {
    MenuScreenBase::Reset();
    ApplySettingsChoice();
}

void Screen_Welcome::OnLevelStarted() {
    Close();
}

void Screen_Welcome::ApplySettingsChoice() {
    // The two buttons get opposite states from one flag: true shows settings and hides vibration,
    // false the reverse.
    const bool useSettings = m_MenuVars().UseScreenSettings;
    if (engine::GameObject* settings = m_SettingsButton.Get())
        settings->SetActive(useSettings);
    if (engine::GameObject* vibration = m_VibrationButton.Get())
        vibration->SetActive(!useSettings);
}

} // namespace CorvaneSDKSlim
