#include "game/debug/DebugActions.h"

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/menus/MenuManager.h"

namespace CorvaneSDKSlim::DebugActions {

void ShowBanner() {
    engine::log::Info("debug: show banner (this build's ads manager has no banner to show)");
}

void HideBanner() {
    engine::log::Info("debug: hide banner (this build's ads manager has no banner to hide)");
}

void ToggleConsentScreen() {
    if (MenuManager::IsInstanceNull())
        return;
    MenuManager& menus = MenuManager::Instance();
    // Opening and closing a screen the game does not have do nothing.
    if (menus.IsScreenOpened(kConsentScreen))
        menus.CloseMenuScreen(kConsentScreen);
    else
        menus.OpenMenuScreen(kConsentScreen);
}

} // namespace CorvaneSDKSlim::DebugActions
