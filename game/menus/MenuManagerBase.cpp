/*
 * Opens and closes screens by name, routes the back key and keeps the HUD in step with the
 * screens. Lookups go through the screen registry in MenuScreensRefs, and nearly every path
 * tolerates a missing registry by doing nothing. The start and end notifications that take a
 * screen feed two separate records: starts recompute HUD visibility from what is shown, ends
 * maintain the OpenedScreens list. A game reset clears that list and resets the registered screens
 * without HUD fades.
 */
#include "game/menus/MenuManagerBase.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/dummy/CrossPromoVid.h"
#include "game/core/GameManagerBase.h"
#include "game/hud/HUDManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuScreensRefs.h"
#include "game/menus/SettingsButton.h"
#include "game/rateus/RateUsPopUp.h"

namespace CorvaneSDKSlim::MenuManagerV1 {

// Returns null when there is no registry, and callers check the result, so opening or closing a
// screen that is not found is silently ignored.
MenuScreenBase* MenuManagerBase::Find(std::string_view name) const {
    const MenuManagerV1::MenuScreensRefs* refs = MenuScreensRefs.Get();
    return refs ? refs->Find(name) : nullptr;
}

// Leaves the choice of animation to the screen; the overload below forces it.
void MenuManagerBase::OpenMenuScreen(const std::string& i_MenuScreen) {
    if (MenuScreenBase* screen = Find(i_MenuScreen))
        screen->Open();
}

void MenuManagerBase::OpenMenuScreen(const std::string& i_MenuScreen, bool i_Animate) {
    if (MenuScreenBase* screen = Find(i_MenuScreen))
        screen->Open(i_Animate);
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_MenuScreen) {
    if (MenuScreenBase* screen = Find(i_MenuScreen))
        screen->Close();
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_MenuScreen, bool i_Animate) {
    if (MenuScreenBase* screen = Find(i_MenuScreen))
        screen->Close(i_Animate);
}

void MenuManagerBase::CloseAll() {
    MenuManagerV1::MenuScreensRefs* refs = MenuScreensRefs.Get();
    if (!refs)
        return;
    // A screen's Close may open another; walk a copy so the walk is the registry as it stood.
    const auto screens = refs->MenuScreenList;
    for (const auto& [name, screen] : screens)
        if (MenuScreenBase* s = screen.Get())
            s->Close();
}

// True from the end of the opening to the end of the closing, so a screen still animating in does
// not count yet.
bool MenuManagerBase::IsScreenOpened(const std::string& i_MenuScreen) const {
    const MenuScreenBase* screen = Find(i_MenuScreen);
    if (!screen)
        return false;
    // OpenedScreens holds object names, which need not equal the registry name asked for, so the
    // screen is looked up first.
    const std::string& name = screen->gameObject().Name();
    return std::find(OpenedScreens.begin(), OpenedScreens.end(), name) != OpenedScreens.end();
}

void MenuManagerBase::Start() {
    Singleton<MenuManager>::Start();
}

void MenuManagerBase::Update() {
    const auto* input = GetWorld().GetSystem<engine::InputSystem>();
    // Reacts in the frame the key goes down, so holding it does not step back through several
    // screens.
    if (input && input->KeyPressedThisFrame("Escape"))
        OnBackKey();
}

namespace {

// A press the way a tap makes it: only a control that is shown and can be pressed reacts.
void PressLikeATap(engine::Button* button) {
    if (button && button->IsActiveAndEnabled() && button->IsInteractable())
        button->OnClick.Raise();
}

} // namespace

// One key press reaches one layer at most, and an open full-screen ad swallows it.
void MenuManagerBase::OnBackKey() {
    if (!AdsManager::IsInstanceNull() && AdsManager::Instance().IsFullScreenAdOpen())
        return;
    // Front to back, as the canvases draw: the cross-promotion window, the rate-us pop-up, the screens.
    if (CrossPromoVid* promo = GetWorld().GetScene().FindObjectOfType<CrossPromoVid>();
        promo && promo->IsActiveAndEnabled()) {
        PressLikeATap(promo->m_CloseBtn.Get());
        // Returns even if the button could not be pressed, so a window in front keeps the key from
        // the layers behind it.
        return;
    }
    if (RateUsPopUp* rateUs = RateUsPopUp::Current(); rateUs && rateUs->IsShowing()) {
        PressLikeATap(rateUs->ButtonLater.Get());
        return;
    }
    // The registry lists the screens in the order they are drawn: the last shown one is on top.
    MenuScreenBase* top = nullptr;
    // No early exit, since a later entry is drawn above an earlier one: with the first and third
    // of three screens shown, the third is chosen.
    if (const MenuManagerV1::MenuScreensRefs* refs = MenuScreensRefs.Get())
        for (const auto& [name, screen] : refs->MenuScreenList)
            if (MenuScreenBase* s = screen.Get(); s && s->IsShown())
                top = s;
    // A shown screen without a usable back button ignores the key; the settings open only when no
    // screen is shown.
    if (top)
        PressLikeATap(top->BackButton());
    else
        SettingsButton::OpenSettings();
}

void MenuManagerBase::OnEnable() {
    GameManagerV1::GameManagerBase::OnGameReset.Add(this, &MenuManagerBase::OnCoreLoop_Reset);
}

void MenuManagerBase::OnDisable() {
    Singleton<MenuManager>::OnDisable();
    GameManagerV1::GameManagerBase::OnGameReset.Remove(this, &MenuManagerBase::OnCoreLoop_Reset);
}

// The flag makes HUD updates triggered by the screens during their Reset instant instead of faded.
// The closing call applies the final state even if no screen reported a change. The list is copied
// for the same reason as in CloseAll.
void MenuManagerBase::OnCoreLoop_Reset() {
    OpenedScreens.clear();
    MenuManagerV1::MenuScreensRefs* refs = MenuScreensRefs.Get();
    if (refs) {
        m_IsResetting = true;
        const auto screens = refs->MenuScreenList;
        for (const auto& [name, screen] : screens)
            if (MenuScreenBase* s = screen.Get())
                s->Reset();
        m_IsResetting = false;
    }
    UpdateHUDVisibility(false);
}

// Counts just the screens marked m_HidesHUD, unlike IsAnyScreenShown, which counts every shown
// screen.
bool MenuManagerBase::IsHUDCovered() const {
    const MenuManagerV1::MenuScreensRefs* refs = MenuScreensRefs.Get();
    if (!refs)
        return false;
    for (const auto& [name, screen] : refs->MenuScreenList)
        if (const MenuScreenBase* s = screen.Get(); s && s->m_HidesHUD && s->IsShown())
            return true;
    return false;
}

bool MenuManagerBase::IsAnyScreenShown() const {
    const MenuManagerV1::MenuScreensRefs* refs = MenuScreensRefs.Get();
    if (!refs)
        return false;
    for (const auto& [name, screen] : refs->MenuScreenList)
        if (const MenuScreenBase* s = screen.Get(); s && s->IsShown())
            return true;
    return false;
}

// Hints and HUD follow different rules: a shown screen without m_HidesHUD switches the hints off
// but leaves the HUD open.
void MenuManagerBase::UpdateHUDVisibility(bool i_Animate) {
    if (!HUDManager::IsInstanceNull())
        HUDManager::Instance().SetHintsVisibility(!IsAnyScreenShown());
    const bool show = !IsHUDCovered();
    // A fade already on its way is left to finish; an instant update always applies, so a reset
    // mends an alpha that a cut fade left half way.
    if (i_Animate && show == m_IsHUDShown)
        return;
    m_IsHUDShown = show;
    if (HUDManager::IsInstanceNull())
        return;
    if (show)
        HUDManager::Instance().Open(i_Animate);
    else
        HUDManager::Instance().Close(i_Animate);
}

// Visibility is worked out afresh from the registry and not counted up and down, so overlapping
// openings and closings can't leave a wrong count.
void MenuManagerBase::OnMenu_ScreenOpenStart(MenuScreenBase& /*i_MenuScreen*/) {
    UpdateHUDVisibility(!m_IsResetting);
}

void MenuManagerBase::OnMenu_ScreenOpenEnd(MenuScreenBase& i_MenuScreen) {
    OpenedScreens.push_back(i_MenuScreen.gameObject().Name());
}

void MenuManagerBase::OnMenu_ScreenCloseStart(MenuScreenBase& /*i_MenuScreen*/) {
    UpdateHUDVisibility(!m_IsResetting);
}

void MenuManagerBase::OnMenu_ScreenCloseEnd(MenuScreenBase& i_MenuScreen) {
    auto it = std::find(OpenedScreens.begin(), OpenedScreens.end(), i_MenuScreen.gameObject().Name());
    // The name may be missing, for instance when a reset emptied the list before the closing
    // ended. One entry is removed per finished close.
    if (it != OpenedScreens.end())
        OpenedScreens.erase(it);
}

} // namespace CorvaneSDKSlim::MenuManagerV1
