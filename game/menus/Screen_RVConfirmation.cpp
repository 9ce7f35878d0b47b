/*
 * Keeps one accept and one cancel action and runs the one whose button is pressed, then closes the
 * screen. The button handlers look the actions up when pressed, not when wired, so a pair stored
 * after the screen was enabled still takes effect.
 */
#include "game/menus/Screen_RVConfirmation.h"

#include "engine/scene/GameObject.h"
#include "game/menus/ScreenParts.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {

engine::Button* Screen_RVConfirmation::BackButton() const {
    return m_CloseButton.Get();
}

void Screen_RVConfirmation::SetRefs() {
    MenuScreenBase::SetRefs();
    m_AcceptButton = gameObject().FindDeepChild<ExtendedButton>("Accept Button");
    m_CloseButton = gameObject().FindDeepChild<ExtendedButton>("CloseButton");
}

void Screen_RVConfirmation::OnLoaded(engine::LoadContext& context) {
    MenuScreenBase::OnLoaded(context);
    constexpr const char* me = "Screen_RVConfirmation";
    RequireChild(context, m_AcceptButton, me, "Accept Button", "an ExtendedButton");
    RequireChild(context, m_CloseButton, me, "CloseButton", "an ExtendedButton");
}

void Screen_RVConfirmation::Open(Action i_OnAccept, Action i_OnCancel) {
    MenuScreenBase::Open(true);
    // Stored after the base has opened the screen, so code run by that opening still finds the
    // previous pair.
    Setup(std::move(i_OnAccept), std::move(i_OnCancel));
}

void Screen_RVConfirmation::Setup(Action i_OnAccept, Action i_OnCancel) {
    m_OnAccept = std::move(i_OnAccept);
    m_OnCancel = std::move(i_OnCancel);
}

void Screen_RVConfirmation::OnEnable() {
    if (ExtendedButton* acceptButton = m_AcceptButton.Get())
        acceptButton->Setup([this] { accept(); });
    if (ExtendedButton* closeButton = m_CloseButton.Get())
        closeButton->Setup([this] { cancel(); });
}

// The action may open or close screens; it is taken out first so a new Open during it keeps its own.
void Screen_RVConfirmation::accept() {
    Action action = std::move(m_OnAccept);
    // A moved-from std::function has an unspecified value, so an empty action is put in its place;
    // a second press before the screen is gone then runs nothing.
    m_OnAccept = [] {};
    if (action)
        action();
    Close();
}

void Screen_RVConfirmation::cancel() {
    Action action = std::move(m_OnCancel);
    m_OnCancel = [] {};
    if (action)
        action();
    Close();
}

} // namespace CorvaneSDKSlim
