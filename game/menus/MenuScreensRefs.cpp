/*
 * Collects the screens below this object when it wakes, files them by type name and, if a
 * confirmation screen is among them, gives rewarded-video buttons a way to open it. Awake fills
 * MenuScreenList through AddScreen, and Find reads that list. ScreensList is independent of it:
 * reloadScreensList fills it and HideAllScreens walks it, so refreshing one list leaves the other
 * as it was.
 */
#include "game/menus/MenuScreensRefs.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/menus/MenuManager.h"
#include "game/menus/Screen_RVConfirmation.h"
#include "game/ui/ExtendedButton_RV.h"

namespace CorvaneSDKSlim::MenuManagerV1 {

void MenuScreensRefs::Awake() {
    MenuManager::Instance().MenuScreensRefs = this;
    std::vector<MenuScreenBase*> screens;
    for (const auto& child : gameObject().Children())
        child->GetComponentsInChildren(screens, true);
    for (MenuScreenBase* screen : screens)
        AddScreen(std::string(screen->TypeName()), screen);
    // Rewarded-video buttons that ask first reach the confirmation screen of the scene playing at
    // the moment of the press; without one they show the video directly.
    m_InstalledConfirmation = Find(Screen_RVConfirmation::kTypeName) != nullptr;
    if (m_InstalledConfirmation)
        ExtendedButton_RV::OpenRVConfirmationScreen = [](ExtendedButton_RV::Action i_Accept,
                                                         ExtendedButton_RV::Action i_Cancel) {
            auto* screen = MenuManager::Instance().GetMenuScreen<Screen_RVConfirmation>();
            if (!screen)
                return false;
            screen->Open(std::move(i_Accept), std::move(i_Cancel));
            return true;
        };
}

void MenuScreensRefs::OnDestroy() {
    // The opener is a static slot shared by the buttons, so an object that found no confirmation
    // screen leaves it alone.
    if (m_InstalledConfirmation)
        ExtendedButton_RV::OpenRVConfirmationScreen = nullptr;
}

void MenuScreensRefs::AddScreen(const std::string& name, MenuScreenBase* screen) {
    if (Find(name))
        return;
    MenuScreenList.emplace_back(name, screen);
}

MenuScreenBase* MenuScreensRefs::Find(std::string_view name) const {
    auto it = std::find_if(MenuScreenList.begin(), MenuScreenList.end(),
                           [name](const auto& entry) { return entry.first == name; });
    // A null result has two causes: no entry has the name, or the entry's reference no longer
    // leads to a screen.
    return it == MenuScreenList.end() ? nullptr : it->second.Get();
}

void MenuScreensRefs::HideAllScreens() {
    for (auto& screen : ScreensList)
        if (screen)
            screen->gameObject().SetActive(false);
}

// Looks at direct children, one level deep, and adds an entry for each of them. A child without a
// screen component leaves an empty reference, which HideAllScreens skips.
void MenuScreensRefs::reloadScreensList() {
    ScreensList.clear();
    for (const auto& child : gameObject().Children())
        ScreensList.emplace_back(child->GetComponent<MenuScreenBase>());
}

} // namespace CorvaneSDKSlim::MenuManagerV1
