/*
 * Registers the menu component types, pairing most of them with a callback that lists the members
 * content can set by name. Two templates hold the lists shared by the screens and by the claim
 * controls, and a type's callback runs the shared list before adding its own entries. Members that
 * are not listed keep the values their code gives them.
 */
#include "game/menus/MenuComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/menus/Button_ClaimMoney_RV.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuScreensRefs.h"
#include "game/menus/Screen_GDPR.h"
#include "game/menus/Screen_LevelCompleted.h"
#include "game/menus/Screen_LevelFailed.h"
#include "game/menus/Screen_LevelFailedwithRevive.h"
#include "game/menus/Screen_RVConfirmation.h"
#include "game/menus/Screen_Settings.h"
#include "game/menus/Screen_Welcome.h"
#include "game/menus/SettingsButton.h"
#include "game/menus/UIConfetti.h"

namespace CorvaneSDKSlim {
namespace {

// What every screen sets in its layout; its children are found by name when the file is read.
template <class T>
void ScreenFields(engine::FieldList<T>& f) {
    // T needs public members with exactly these names; a screen type without one of them fails to
    // compile here.
    f.Add("m_HideBackground", &T::m_HideBackground);
    f.Add("DefaultAnimateOnOpen", &T::DefaultAnimateOnOpen);
    f.Add("DefaultAnimateOnClose", &T::DefaultAnimateOnClose);
    f.Add("m_HideOnReset", &T::m_HideOnReset);
    f.Add("m_HidesHUD", &T::m_HidesHUD);
}

// Shared by the two claim controls, whose common base is abstract and not registered itself. The
// multiplier and the picked sector are running state that OnEnable resets, so they are not offered
// as settings.
template <class T>
void ClaimFields(engine::FieldList<T>& f) {
    f.Add("m_MoneyToReceive", &T::m_MoneyToReceive);
    f.Add("m_ResetEventsOnDisable", &T::m_ResetEventsOnDisable);
}

} // namespace

// A new menu component needs its own entry here, and a new screen should call ScreenFields so that
// it takes the same settings as the others.
void RegisterMenuComponents(engine::ComponentRegistry& registry) {
    registry.Register<MenuManager>(
        [](engine::FieldList<MenuManager>& f) { f.Add("DontDestroyLoad", &MenuManager::DontDestroyLoad); });
    // The screens are filed from the registry's children when it wakes.
    registry.Register<MenuManagerV1::MenuScreensRefs>();
    registry.Register<Screen_Settings>([](engine::FieldList<Screen_Settings>& f) { ScreenFields(f); });
    registry.Register<Screen_Welcome>([](engine::FieldList<Screen_Welcome>& f) { ScreenFields(f); });
    registry.Register<Screen_LevelCompleted>([](engine::FieldList<Screen_LevelCompleted>& f) {
        ScreenFields(f);
        f.Add("m_LevelNumber", &Screen_LevelCompleted::m_LevelNumber);
        f.Add("m_Confetti", &Screen_LevelCompleted::m_Confetti);
    });
    registry.Register<Screen_LevelFailedwithRevive>([](engine::FieldList<Screen_LevelFailedwithRevive>& f) {
        ScreenFields(f);
        f.Add("m_LevelNumber", &Screen_LevelFailedwithRevive::m_LevelNumber);
    });
    registry.Register<Screen_LevelFailed>([](engine::FieldList<Screen_LevelFailed>& f) {
        ScreenFields(f);
        f.Add("m_LevelNumber", &Screen_LevelFailed::m_LevelNumber);
    });
    registry.Register<Screen_RVConfirmation>(
        [](engine::FieldList<Screen_RVConfirmation>& f) { ScreenFields(f); });
    registry.Register<Screen_GDPR>([](engine::FieldList<Screen_GDPR>& f) { ScreenFields(f); });
    // Not listed through ScreenFields: the confetti takes just its own four values.
    registry.Register<UIConfetti>([](engine::FieldList<UIConfetti>& f) {
        f.Add("Spread", &UIConfetti::Spread);
        f.Add("Rise", &UIConfetti::Rise);
        f.Add("Fall", &UIConfetti::Fall);
        f.Add("Duration", &UIConfetti::Duration);
    });
    // The sector borders of the needle, largest angle first.
    registry.Register<Button_ClaimMoney_RV_1>([](engine::FieldList<Button_ClaimMoney_RV_1>& f) {
        ClaimFields(f);
        // Plain angles are enough because the multiplier follows from the position: five borders
        // make four sectors, paying 2, 3, 4 and 5 times.
        f.Add("m_MultiplierAngles", &Button_ClaimMoney_RV_1::m_MultiplierAngles);
    });
    registry.Register<Button_ClaimMoney_RV_2>([](engine::FieldList<Button_ClaimMoney_RV_2>& f) {
        ClaimFields(f);
        // Here an entry carries both angle and multiplier, under the names given in
        // MoneyToReceiveData::Fields.
        f.Add("m_MultiplierData", &Button_ClaimMoney_RV_2::m_MultiplierData);
    });
    // Its button is the first extended button on or under it, taken when the file is read.
    registry.Register<SettingsButton>();
}

} // namespace CorvaneSDKSlim
