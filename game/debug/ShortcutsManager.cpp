/*
 * Routes action texts to game operations. Texts arrive from outside through TriggerShortcut or
 * from Update, which polls the configured key combinations, and both pass the debug-mode gate
 * before the virtual triggerShortcut picks the operation. Level actions go through callbacks
 * stored by SetGameManagerShortcutsEvents and emptied in OnDisable; the others act directly on the
 * configuration or DebugActions.
 */
#include "game/debug/ShortcutsManager.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "game/config/GameConfig.h"
#include "game/config/GameSettings.h"
#include "game/debug/DebugActions.h"
#include "game/debug/ShortcutsActions.h"

namespace CorvaneSDKSlim {
namespace {

// A missing configuration counts as debug mode off.
bool DebugModeOn() {
    const GameConfig* config = GameConfig::Instance();
    return config && config->Debug.DebugMode();
}

// Calling an empty std::function throws, so an action whose callback was not handed over, or was
// dropped in OnDisable, does nothing.
void RunIfSet(const ShortcutsManagerBase::Callback& callback) {
    if (callback)
        callback();
}

// OnDown and OnUp hold only in the frame of the change, while Pressing and NotPressing hold for as
// long as the key stays that way. A combination made only of the latter two therefore fires again
// every frame.
bool KeyInState(const ShortcutKey& key, const engine::InputSystem& input) {
    switch (key.State) {
    case eShortcutKeyState::OnDown:
        return input.KeyPressedThisFrame(key.Key);
    case eShortcutKeyState::OnUp:
        return input.KeyReleasedThisFrame(key.Key);
    case eShortcutKeyState::Pressing:
        return input.KeyHeld(key.Key);
    case eShortcutKeyState::NotPressing:
        return !input.KeyHeld(key.Key);
    }
    return false;
}

} // namespace

void ShortcutsManagerBase::SetGameManagerShortcutsEvents(Callback i_LevelCompleted,
                                                         Callback i_LevelFailedWithRevive,
                                                         Callback i_LevelFailed, Callback i_PrevLevel,
                                                         Callback i_NextLevel, Callback i_ResetLevel,
                                                         Callback i_ResetGame) {
    // All seven slots are overwritten on each call, so an empty argument clears its operation
    // rather than keeping the earlier one.
    m_OnSimulateLevelCompleted = std::move(i_LevelCompleted);
    m_OnSimulateLevelFailedWithRevive = std::move(i_LevelFailedWithRevive);
    m_OnSimulateLevelFailed = std::move(i_LevelFailed);
    m_OnSimulatePrevLevel = std::move(i_PrevLevel);
    m_OnSimulateNextLevel = std::move(i_NextLevel);
    m_OnSimulateResetLevel = std::move(i_ResetLevel);
    m_OnSimulateResetGame = std::move(i_ResetGame);
}

void ShortcutsManagerBase::TriggerShortcut(const std::string& i_Type) {
    if (DebugModeOn())
        triggerShortcut(i_Type);
}

// Expects the gate to have been passed already. Texts are compared whole and case-sensitively, and
// one without a branch, such as "Open Game Config", falls through without effect.
void ShortcutsManagerBase::triggerShortcut(const std::string& i_Type) {
    using A = ShortcutsActions;
    if (i_Type == A::LevelComplete)
        RunIfSet(m_OnSimulateLevelCompleted);
    else if (i_Type == A::LevelFailedWithRevive)
        RunIfSet(m_OnSimulateLevelFailedWithRevive);
    else if (i_Type == A::LevelFailed)
        RunIfSet(m_OnSimulateLevelFailed);
    else if (i_Type == A::PrevLevel)
        RunIfSet(m_OnSimulatePrevLevel);
    else if (i_Type == A::NextLevel)
        RunIfSet(m_OnSimulateNextLevel);
    else if (i_Type == A::ResetLevel)
        RunIfSet(m_OnSimulateResetLevel);
    else if (i_Type == A::ResetGame)
        RunIfSet(m_OnSimulateResetGame);
    else if (i_Type == A::ToggleGameLoopButtons) {
        // Dereferenced without a null test because DebugModeOn, checked by TriggerShortcut just
        // before, is true only when a configuration exists.
        DebugVariablesEditor& debug = GameConfig::Instance()->Debug;
        debug.ShowGameLoopButtons(!debug.ShowGameLoopButtons());
    } else if (i_Type == A::ShowBanner)
        DebugActions::ShowBanner();
    else if (i_Type == A::HideBanner)
        DebugActions::HideBanner();
    else if (i_Type == A::ToggleGDPRScreen)
        ToggleGDPRScreen();
}

void ShortcutsManagerBase::ToggleGDPRScreen() {
    DebugActions::ToggleConsentScreen();
}

bool ShortcutsManagerBase::IsTriggered(const ShortcutsKeysCombination& i_Combination,
                                       const engine::InputSystem& i_Input) {
    // all_of is true for an empty range, so without the first test a combination with no keys
    // would fire every frame. With one key set to Pressing and another to OnDown, the result is
    // true only in the frame the second goes down while the first is held.
    return !i_Combination.Keys.empty() &&
           std::all_of(i_Combination.Keys.begin(), i_Combination.Keys.end(),
                       [&](const ShortcutKey& key) { return KeyInState(key, i_Input); });
}

void ShortcutsManagerBase::Update() {
    if (!DebugModeOn())
        return;
    const auto* input = GetWorld().GetSystem<engine::InputSystem>();
    const GameSettings* settings = GameSettings::Instance();
    if (!input || !settings)
        return;
    // Gathered first: an action may change the lists (a content reload) while they are walked.
    m_Due.clear();
    // Copies the action texts, so the second loop no longer depends on the settings. Two
    // combinations with the same action add it twice, and it then runs twice.
    for (const ShortcutsGroup& group : settings->Shortcuts.ShortcutsGroups)
        for (const ShortcutsKeysCombination& combination : group.Shortcuts)
            if (IsTriggered(combination, *input))
                m_Due.push_back(combination.Action);
    // Goes through the public method, so the gate is tested again for each action: if one of them
    // switches debug mode off, the rest of this frame's list is dropped.
    for (const std::string& action : m_Due)
        TriggerShortcut(action);
}

void ShortcutsManagerBase::OnDisable() {
    // Empties every slot, releasing whatever the callbacks captured.
    SetGameManagerShortcutsEvents({}, {}, {}, {}, {}, {}, {});
}

} // namespace CorvaneSDKSlim
