/*
 * Drives the overlay by polling: Update recomputes visibility each frame and pushes it to the two
 * buttons, the button row and the fold label. The click handlers only change state, either
 * m_ShowButtons here or the ShowGameLoopButtons flag in the configuration, and the next Update
 * makes the change visible. SetRefs must have found the children before OnEnable can hook the
 * clicks.
 */
#include "game/debug/GameLoopDebugButtonManager.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"

namespace CorvaneSDKSlim::Debugging {
namespace {

// Skips a null object, and calls SetActive only on a real change because Update comes through here
// every frame.
void SetActiveIfChanged(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active)
        object->SetActive(active);
}

bool OverlayVisible() {
    const GameConfig* config = GameConfig::Instance();
    // The null tests come first: the flag needs a configuration, and Instance() below is reached
    // only once a game manager is known to exist.
    if (!config || !config->Debug.ShowGameLoopButtons() || GameManager::IsInstanceNull())
        return false;
    const eGameState state = GameManager::Instance().GameState;
    return state == eGameState::Idle || state == eGameState::Playing;
}

} // namespace

void GameLoopDebugButtonManager::SetRefs() {
    SwitchButtonsState = gameObject().FindDeepChild<engine::Button>("SwitchButtonsState");
    HideButton = gameObject().FindDeepChild<engine::Button>("HideButton");
    ButtonsParent = gameObject().FindDeepChild("ButtonsParent");
    // The label is searched below the switch object rather than the whole overlay, since a name as
    // common as "Text" could match a child of another button.
    engine::GameObject* switchObject = gameObject().FindDeepChild("SwitchButtonsState");
    SwitchButtonsStateText = switchObject ? switchObject->FindDeepChild<engine::Text>("Text") : nullptr;
}

void GameLoopDebugButtonManager::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    // The label is not demanded here; Update simply skips it when it was not found.
    if (!SwitchButtonsState || !HideButton || !ButtonsParent)
        context.Fail("the game-loop debug overlay needs children \"SwitchButtonsState\" and \"HideButton\" "
                     "with a Button each, and \"ButtonsParent\"");
}

void GameLoopDebugButtonManager::OnEnable() {
    if (!ButtonsParent)
        SetRefs();
    if (engine::Button* b = SwitchButtonsState.Get())
        b->OnClick.Add(this, &GameLoopDebugButtonManager::OnSwitchClicked);
    if (engine::Button* b = HideButton.Get())
        b->OnClick.Add(this, &GameLoopDebugButtonManager::OnHideClicked);
}

void GameLoopDebugButtonManager::OnDisable() {
    if (engine::Button* b = SwitchButtonsState.Get())
        b->OnClick.Clear();
    if (engine::Button* b = HideButton.Get())
        b->OnClick.Clear();
}

void GameLoopDebugButtonManager::OnSwitchClicked() {
    m_ShowButtons = !m_ShowButtons;
}

void GameLoopDebugButtonManager::OnHideClicked() {
    // Writes the shared flag instead of hiding objects directly, so Update and the toggle shortcut
    // work from the same value.
    if (GameConfig* config = GameConfig::Instance())
        config->Debug.ShowGameLoopButtons(false);
}

void GameLoopDebugButtonManager::Update() {
    const bool visible = OverlayVisible();
    if (engine::Button* b = SwitchButtonsState.Get())
        SetActiveIfChanged(&b->gameObject(), visible);
    if (engine::Button* b = HideButton.Get())
        SetActiveIfChanged(&b->gameObject(), visible);
    // The row needs both conditions. With visible true and m_ShowButtons false the row disappears
    // while the switch button stays, so it can be unfolded again. Only these referenced objects
    // are toggled, not the manager's own, which has to stay active for Update to bring them back.
    SetActiveIfChanged(ButtonsParent.Get(), visible && m_ShowButtons);
    if (engine::Text* text = SwitchButtonsStateText.Get()) {
        const char* label = m_ShowButtons ? "<" : ">";
        if (text->GetText() != label)
            text->SetText(label);
    }
}

} // namespace CorvaneSDKSlim::Debugging
