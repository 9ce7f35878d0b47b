/*
 * Wires the button found on or under this object to a static action that swaps the welcome screen
 * for the settings screen.
 */
#include "game/menus/SettingsButton.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "game/menus/MenuManager.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {

void SettingsButton::SetRefs() {
    m_SettingsButton = gameObject().GetComponentInChildren<ExtendedButton>(true);
}

void SettingsButton::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_SettingsButton)
        context.Fail("a SettingsButton needs an ExtendedButton on its object or under it");
}

void SettingsButton::OnEnable() {
    if (ExtendedButton* button = m_SettingsButton.Get())
        button->Setup([this] { OnSettingsButtonDown(); });
}

void SettingsButton::OnSettingsButtonDown() {
    OpenSettings();
}

void SettingsButton::OpenSettings() {
    MenuManager& menus = MenuManager::Instance();
    // Closing the settings opens the welcome screen again while the game is still idle, so the two
    // take turns and are not left stacked.
    menus.CloseMenuScreen("Screen_Welcome");
    menus.OpenMenuScreen("Screen_Settings");
}

} // namespace CorvaneSDKSlim
