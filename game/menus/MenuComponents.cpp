#include "game/menus/MenuComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuScreensRefs.h"
#include "game/menus/Screen_Settings.h"
#include "game/menus/SettingsButton.h"

namespace CorvaneSDKSlim {
namespace {

// What every screen sets in its layout; its children are found by name when the file is read.
template <class T>
void ScreenFields(engine::FieldList<T>& f) {
    f.Add("m_HideBackground", &T::m_HideBackground);
    f.Add("DefaultAnimateOnOpen", &T::DefaultAnimateOnOpen);
    f.Add("DefaultAnimateOnClose", &T::DefaultAnimateOnClose);
    f.Add("m_HideOnReset", &T::m_HideOnReset);
}

} // namespace

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
    registry.Register<MenuManager>(
        [](engine::FieldList<MenuManager>& f) { f.Add("DontDestroyLoad", &MenuManager::DontDestroyLoad); });
    // The screens are filed from the registry's children when it wakes.
    registry.Register<MenuManagerV1::MenuScreensRefs>();
    registry.Register<Screen_Settings>([](engine::FieldList<Screen_Settings>& f) { ScreenFields(f); });
    // Its button is the first extended button on or under it, taken when the file is read.
    registry.Register<SettingsButton>();
}

} // namespace CorvaneSDKSlim
