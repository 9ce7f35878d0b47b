/*
 * Runs a screen through opening and closing. Open goes through OnScreenOpenStart and OpenAnim to a
 * fade whose completion calls OnScreenOpenEnd; Close takes the matching path and deactivates the
 * object at its end. Both directions keep their fade in m_FadeTween and kill the previous one
 * first, so an interrupted opening does not report its end after the closing has begun. The button
 * lists that SetRefs gathers are switched off when a closing starts, and the plain ones are put
 * back on opening.
 */
#include "game/menus/MenuScreenBase.h"

#include <algorithm>

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroupFade.h"
#include "game/config/GameConfig.h"
#include "game/menus/MenuManager.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim::MenuManagerV1 {

const MenuVariablesEditor& MenuScreenBase::m_MenuVars() {
    return GameConfig::Instance()->Menus;
}

void MenuScreenBase::SetRefs() {
    m_CanvasGroup = gameObject().FindDeepChild<engine::CanvasGroup>("Canvas Group");
    m_Background = gameObject().FindDeepChild<engine::Image>("Screen");

    std::vector<engine::Button*> plain;
    gameObject().GetComponentsInChildren(plain, true);
    std::vector<ExtendedButton*> extended;
    gameObject().GetComponentsInChildren(extended, true);
    m_AllExtendedButtons.assign(extended.begin(), extended.end());
    m_AllPlainButtons.clear();
    m_AllPlainButtonsOriginalInteractivity.clear();
    // The search for plain buttons also returns ExtendedButtons, which derive from Button. They
    // are left out here because they are driven through their own list, with ResetState rather
    // than Interactable(false).
    for (engine::Button* button : plain) {
        if (std::find(extended.begin(), extended.end(), button) != extended.end())
            continue;
        m_AllPlainButtons.emplace_back(button);
        // The flag is taken as it stands now and shares its index with the button above. Gathering
        // again after a close would record the switched-off state as the original one.
        m_AllPlainButtonsOriginalInteractivity.push_back(button->Interactable());
    }
}

void MenuScreenBase::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_CanvasGroup)
        context.Fail("a screen needs a child \"Canvas Group\" with a CanvasGroup, which it fades");
}

void MenuScreenBase::Awake() {
    if (engine::Image* background = m_Background.Get(); background && m_HideBackground) {
        engine::Color c = background->GetColor();
        c.a = 0;
        background->SetColor(c);
    }
}

void MenuScreenBase::Reset() {
    // Nothing fades after a reset: a fade still running would overwrite the state set here.
    m_FadeTween.Kill(false);
    MenuManager& menus = MenuManager::Instance();
    // A screen the reset hides leaves through the menu manager's close path, as a closing would,
    // so the open list and the HUD follow; its own end-of-close step (game flow) does not run.
    if (m_HideOnReset && (m_IsShown || gameObject().ActiveSelf())) {
        // Cleared before the manager is told, so an IsShown check made during that call already
        // leaves this screen out.
        m_IsShown = false;
        menus.OnMenu_ScreenCloseStart(*this);
        ResetButtonsState();
        menus.OnMenu_ScreenCloseEnd(*this);
    }
    gameObject().SetActive(!m_HideOnReset);
    if (engine::CanvasGroup* group = m_CanvasGroup.Get())
        group->Alpha(m_HideOnReset ? 0.0f : 1.0f);
    // A screen the reset keeps is shown (the menu manager then sets the HUD for all of them),
    // though it is not listed as open: it never ran an opening fade.
    m_IsShown = !m_HideOnReset;
}

void MenuScreenBase::Open() {
    Open(DefaultAnimateOnOpen);
}

void MenuScreenBase::Open(bool i_Animate) {
    m_AnimateOnOpen = i_Animate;
    OnScreenOpenStart();
    // Undoes the switching off of plain buttons by the last ResetButtonsState. The fade ends from
    // a later tween update, so this is done before OnScreenOpenEnd even with a duration of 0.
    ResetPlainButtonsToOriginalInteractivity();
}

void MenuScreenBase::OnScreenOpenStart() {
    m_IsShown = true;
    MenuManager::Instance().OnMenu_ScreenOpenStart(*this);
    OpenAnim();
}

void MenuScreenBase::OpenAnim() {
    gameObject().SetActive(true);
    // An opening starts from transparent, even when it interrupts a closing at half alpha.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get())
        group->Alpha(0);
    m_FadeTween.Kill(false);
    Fade(1, m_AnimateOnOpen ? m_MenuVars().ScreenFadeInDuration : 0.0f, &MenuScreenBase::OnScreenOpenEnd);
}

void MenuScreenBase::OnScreenOpenEnd() {
    MenuManager::Instance().OnMenu_ScreenOpenEnd(*this);
}

void MenuScreenBase::Close() {
    // A virtual call, so an override of Close(bool), such as the one in Screen_LevelCompleted that
    // waits for flying coins, governs this form too.
    Close(DefaultAnimateOnClose);
}

void MenuScreenBase::Close(bool i_Animate) {
    m_AnimateOnClose = i_Animate;
    OnScreenCloseStart();
}

void MenuScreenBase::OnScreenCloseStart() {
    m_IsShown = false;
    MenuManager::Instance().OnMenu_ScreenCloseStart(*this);
    ResetButtonsState();
    CloseAnim();
}

void MenuScreenBase::CloseAnim() {
    // The alpha is not reset here: a screen closed while its opening fade stands at 0.4 fades from
    // 0.4 to 0.
    m_FadeTween.Kill(false);
    Fade(0, m_AnimateOnClose ? m_MenuVars().ScreenFadeOutDuration : 0.0f, &MenuScreenBase::OnScreenCloseEnd);
}

void MenuScreenBase::OnScreenCloseEnd() {
    // The manager is told first, while the object is still active; deactivation comes last.
    MenuManager::Instance().OnMenu_ScreenCloseEnd(*this);
    gameObject().SetActive(false);
}

void MenuScreenBase::Fade(float alpha, float duration, void (MenuScreenBase::*onEnd)()) {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens)
        return;
    // The callback holds a Ref and checks it at the end, so a screen that is gone by then is not
    // called. The call through the member pointer is still virtual: an overridden OnScreenCloseEnd
    // runs, not just the base one.
    engine::Ref<MenuScreenBase> self(this);
    auto end = [self, onEnd] {
        if (MenuScreenBase* screen = self.Get())
            (screen->*onEnd)();
    };
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        m_FadeTween = engine::FadeAlpha(*tweens, *group, alpha, duration).OnComplete(end);
    } else {
        // Without a canvas group there is nothing to fade, but the same wait keeps the end step
        // coming.
        m_FadeTween = tweens->DelayedCall(duration, end);
    }
    m_FadeTween.SetTarget(*this);
}

void MenuScreenBase::SetButtonsInteractivity(bool i_Value) {
    for (auto& button : m_AllExtendedButtons)
        if (button)
            button->SetInteractable(i_Value);
    for (auto& button : m_AllPlainButtons)
        if (button)
            button->Interactable(i_Value);
}

void MenuScreenBase::SetButtonsInteractivityOn() {
    SetButtonsInteractivity(true);
}

void MenuScreenBase::SetButtonsInteractivityOff(bool i_TurnOnWithTimer) {
    SetButtonsInteractivity(false);
    // The name given to Invoke is also the key for cancelling: Screen_LevelCompleted passes the
    // same string to CancelInvoke once a reward is paid, so the timer cannot turn its buttons back
    // on.
    if (i_TurnOnWithTimer)
        Invoke("SetButtonsInteractivityOn", m_MenuVars().RV_ButtonBlockDuration,
               [this] { SetButtonsInteractivityOn(); });
}

void MenuScreenBase::ResetButtonsState() {
    for (auto& button : m_AllExtendedButtons)
        if (button)
            button->ResetState();
    for (auto& button : m_AllPlainButtons)
        if (button)
            button->Interactable(false);
}

void MenuScreenBase::ResetPlainButtonsToOriginalInteractivity() {
    // Both lists are public and could differ in length; with 3 buttons and 2 flags, only the first
    // 2 buttons are restored.
    const size_t n = std::min(m_AllPlainButtons.size(), m_AllPlainButtonsOriginalInteractivity.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::Button* button = m_AllPlainButtons[i].Get())
            button->Interactable(m_AllPlainButtonsOriginalInteractivity[i]);
}

void MenuScreenBase::OpenDebug() {
    Open();
}

void MenuScreenBase::CloseDebug() {
    Close();
}

} // namespace CorvaneSDKSlim::MenuManagerV1
