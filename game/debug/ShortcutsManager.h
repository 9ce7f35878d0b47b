#pragma once
// The debug shortcut hub: runs named debug actions (complete or fail the level, previous or next
// level, resets, banner on or off, the consent screen) while the configuration's debug mode is on in
// a development build. The game manager hands over its simulate operations when it is enabled; the
// hub forgets them when it is disabled. Key combinations of the game settings ("Shortcuts") are read
// from the window's keyboard every frame under the same gate.
#include <functional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"

namespace engine {
class InputSystem;
}

namespace CorvaneSDKSlim {

class ShortcutsManager;
struct ShortcutsKeysCombination;

class ShortcutsManagerBase : public Singleton<ShortcutsManager> {
public:
    using Callback = std::function<void()>;

    void SetGameManagerShortcutsEvents(Callback i_LevelCompleted, Callback i_LevelFailedWithRevive,
                                       Callback i_LevelFailed, Callback i_PrevLevel, Callback i_NextLevel,
                                       Callback i_ResetLevel, Callback i_ResetGame);
    // Runs the action of that text only while DebugMode is true; unknown texts run nothing.
    void TriggerShortcut(const std::string& i_Type);
    // Opens the consent screen, or closes it when it is open; nothing when the game has none.
    void ToggleGDPRScreen();

    // Whether every key of the combination is in its state this frame; an empty one never is.
    static bool IsTriggered(const ShortcutsKeysCombination& i_Combination,
                            const engine::InputSystem& i_Input);

    void Update() override;
    void OnDisable() override;

protected:
    virtual void triggerShortcut(const std::string& i_Type);

    Callback m_OnSimulateLevelCompleted;
    Callback m_OnSimulateLevelFailedWithRevive;
    Callback m_OnSimulateLevelFailed;
    Callback m_OnSimulatePrevLevel;
    Callback m_OnSimulateNextLevel;
    Callback m_OnSimulateResetLevel;
    Callback m_OnSimulateResetGame;

private:
    std::vector<std::string> m_Due;
};

class ShortcutsManager : public ShortcutsManagerBase {
    BT_COMPONENT(ShortcutsManager)
protected:
    void triggerShortcut(const std::string& i_Type) override {
        ShortcutsManagerBase::triggerShortcut(i_Type);
    }
};

} // namespace CorvaneSDKSlim
