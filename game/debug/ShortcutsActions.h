#pragma once
// The names of the debug actions. A shortcut, a debug button or a command names its action by this
// text; the editor-only ones are listed so key combinations can be configured for them, but the game
// runs none of them.
#include <string_view>
#include <vector>

namespace CorvaneSDKSlim {

struct ShortcutsEditor;

class ShortcutsActionsBase {
public:
    static constexpr const char* LevelComplete = "Level Complete";
    static constexpr const char* LevelFailedWithRevive = "Level Failed With Revive";
    static constexpr const char* LevelFailed = "Level Failed";
    static constexpr const char* PrevLevel = "Previous Level";
    static constexpr const char* NextLevel = "Next Level";
    static constexpr const char* ResetLevel = "Reset Level";
    static constexpr const char* ResetGame = "Reset Game";
    static constexpr const char* ToggleGameLoopButtons = "Toggle GameLoop Buttons";
    static constexpr const char* ToggleGDPRScreen = "Toggle GDPR Screen";
    static constexpr const char* ShowBanner = "Show Banner";
    static constexpr const char* HideBanner = "Hide Banner";
    static constexpr const char* EditorPauseToggle = "Editor Pause Toggle";
    static constexpr const char* OpenGameSettings = "Open Game Settings";
    static constexpr const char* OpenGameConfig = "Open Game Config";
    static constexpr const char* SetExtendedHierarchy = "Set Extended Hierarchy";

    struct Field {
        std::string_view name;
        std::string_view text;
        bool operator==(const Field&) const = default;
    };
    // Every action of both classes as (constant name, text), in declaration order.
    static std::vector<Field> AllFields();
    // The actions no configured combination uses yet; the single entry "Dummy" when all are used.
    static std::vector<Field> NotUsedFields(const ShortcutsEditor& i_Shortcuts);
};

class ShortcutsActions : public ShortcutsActionsBase {
public:
    static constexpr const char* CollectRubber = "Collect Rubber";
    static constexpr const char* SubtractRubber = "Subtract Rubber";
};

} // namespace CorvaneSDKSlim
