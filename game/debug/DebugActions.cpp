#include "game/debug/DebugActions.h"

#include "game/ads/AdsManager.h"
#include "game/menus/MenuManager.h"

namespace CorvaneSDKSlim::DebugActions {

void ShowBanner() {
    // No callbacks, placement "None": the ads manager's own gates decide.
    if (!AdsManager::IsInstanceNull())
        AdsManager::Instance().InvokeBannerShown();
}

void HideBanner() {
    if (!AdsManager::IsInstanceNull())
        AdsManager::Instance().InvokeBannerHidden();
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
