#include "game/menus/Screen_Settings.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuManager.h"
#include "game/storage/StorageManager.h"
#include "game/ui/ExtendedButton.h"
#include "game/ui/ToggleButton2.h"

namespace CorvaneSDKSlim {

engine::Button* Screen_Settings::BackButton() const {
    return m_CloseButton.Get();
}

void Screen_Settings::SetRefs() {
    MenuScreenBase::SetRefs();
    std::vector<UI::ToggleButton2*> toggles;
    gameObject().GetComponentsInChildren(toggles, true);
    m_Toggles.assign(toggles.begin(), toggles.end());
    m_CloseButton = gameObject().FindDeepChild<ExtendedButton>("CloseButton");
}

void Screen_Settings::OnLoaded(engine::LoadContext& context) {
    MenuScreenBase::OnLoaded(context);
    if (!m_CloseButton)
        context.Fail("the settings screen needs a child \"CloseButton\" with an ExtendedButton");
    // More than three pass this check; Start leaves the fourth and later ones as they are.
    if (m_Toggles.size() < 3)
        context.Fail("the settings screen needs three ToggleButton2 (music, sound effects, haptics), found " +
                     std::to_string(m_Toggles.size()));
}

void Screen_Settings::OnEnable() {
    if (ExtendedButton* close = m_CloseButton.Get())
        close->Setup([this] { Close(); });
}

void Screen_Settings::Start() {
    ApplyStoredSettings();
}

// The switches are set from what is stored each time the screen opens, before they wake: a
// toggle raises its state when enabled, and a state kept from the last opening would overwrite
// a change made elsewhere meanwhile (the welcome screen's vibration button).
void Screen_Settings::OpenAnim() {
    ApplyStoredSettings();
    MenuScreenBase::OpenAnim();
}

void Screen_Settings::ApplyStoredSettings() {
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        UI::ToggleButton2* toggle = m_Toggles[i].Get();
        if (!toggle)
            continue;
        switch (i) {
        case 0:
            toggle->Set("MUSIC", !SoundManager::Instance().IsMusicMuted(),
                        [](bool i_On) { SoundManager::Instance().SetMusicMute(!i_On); });
            break;
        case 1:
            toggle->Set("SFX", !SoundManager::Instance().IsSFXMuted(),
                        [](bool i_On) { SoundManager::Instance().SetSFXMute(!i_On); });
            break;
        case 2:
            toggle->Set("HAPTICS", StorageManager::Instance().IsVibrationOn(),
                        [](bool i_On) { StorageManager::Instance().IsVibrationOn(i_On); });
            break;
        default:
            break;
        }
    }
}

// Back to where the settings were opened from: the welcome screen before the level has started,
// the running level after (the HUD comes back by itself once no screen covers it).
void Screen_Settings::Close() {
    MenuScreenBase::Close();
    if (GameManager::IsInstanceNull() || GameManager::Instance().GameState == eGameState::Idle)
        MenuManager::Instance().OpenMenuScreen("Screen_Welcome", true);
}

} // namespace CorvaneSDKSlim
