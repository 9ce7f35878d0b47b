/*
 * Binds one ExtendedButton to one debug action. SetRefs finds the button on the same object,
 * OnEnable fills its onDown slot, and a press runs Click, which turns m_Type into an action text
 * through ActionOf and hands it to ShortcutsManager. The button does no debug check of its own;
 * the hub decides whether the action runs.
 */
#include "game/debug/GameLoopDebugButton.h"

#include <string>

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "game/debug/ShortcutsActions.h"
#include "game/debug/ShortcutsManager.h"

namespace CorvaneSDKSlim::Debugging {

std::string_view ActionOf(eGameLoopDebugType i_Type) {
    using A = ShortcutsActions;
    switch (i_Type) {
    case eGameLoopDebugType::Complete:
        return A::LevelComplete;
    case eGameLoopDebugType::FailedWithRevive:
        return A::LevelFailedWithRevive;
    case eGameLoopDebugType::Failed:
        return A::LevelFailed;
    case eGameLoopDebugType::PrevLevel:
        return A::PrevLevel;
    case eGameLoopDebugType::NextLevel:
        return A::NextLevel;
    case eGameLoopDebugType::ResetLevel:
        return A::ResetLevel;
    case eGameLoopDebugType::ResetGame:
        return A::ResetGame;
    case eGameLoopDebugType::ToggleGDPR:
        return A::ToggleGDPRScreen;
    }
    // Reached only by a value that names no enumerator. The switch has no default label, so a
    // compiler can still warn when a new type lacks its case.
    return {};
}

void GameLoopDebugButton::SetRefs() {
    m_Button = gameObject().GetComponent<ExtendedButton>();
}

void GameLoopDebugButton::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_Button)
        context.Fail("a game-loop debug button needs an ExtendedButton on its own object");
}

void GameLoopDebugButton::OnEnable() {
    if (!m_Button)
        SetRefs();
    // Assignment replaces whatever handler onDown held. The lambda captures this, so OnDisable has
    // to empty the slot before the component goes away.
    if (ExtendedButton* button = m_Button.Get())
        button->onDown = [this] { Click(); };
}

void GameLoopDebugButton::OnDisable() {
    if (ExtendedButton* button = m_Button.Get())
        button->onDown = nullptr;
}

void GameLoopDebugButton::Click() {
    ShortcutsManager::Instance().TriggerShortcut(std::string(ActionOf(m_Type)));
}

} // namespace CorvaneSDKSlim::Debugging
