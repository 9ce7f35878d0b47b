/*
 * Lists the debug actions as pairs of constant name and text, and filters that list against the
 * configured key combinations. NotUsedFields starts from AllFields and compares by text, so an
 * action counts as used once a combination in whichever group names it.
 */
#include "game/debug/ShortcutsActions.h"

#include <algorithm>

#include "game/config/GameSettings.h"

namespace CorvaneSDKSlim {

std::vector<ShortcutsActionsBase::Field> ShortcutsActionsBase::AllFields() {
    using A = ShortcutsActions;
    // Kept by hand: a constant added to either class stays unknown to NotUsedFields until it gets
    // an entry here. The views point at string literals, so the returned fields stay valid without
    // an owner.
    return {{"LevelComplete", A::LevelComplete},
            {"LevelFailedWithRevive", A::LevelFailedWithRevive},
            {"LevelFailed", A::LevelFailed},
            {"PrevLevel", A::PrevLevel},
            {"NextLevel", A::NextLevel},
            {"ResetLevel", A::ResetLevel},
            {"ResetGame", A::ResetGame},
            {"ToggleGameLoopButtons", A::ToggleGameLoopButtons},
            {"ToggleGDPRScreen", A::ToggleGDPRScreen},
            {"ShowBanner", A::ShowBanner},
            {"HideBanner", A::HideBanner},
            {"EditorPauseToggle", A::EditorPauseToggle},
            {"OpenGameSettings", A::OpenGameSettings},
            {"OpenGameConfig", A::OpenGameConfig},
            {"SetExtendedHierarchy", A::SetExtendedHierarchy},
            {"CollectRubber", A::CollectRubber},
            {"SubtractRubber", A::SubtractRubber}};
}

std::vector<ShortcutsActionsBase::Field>
ShortcutsActionsBase::NotUsedFields(const ShortcutsEditor& i_Shortcuts) {
    std::vector<Field> out;
    for (const Field& field : AllFields()) {
        bool used = false;
        // Once used is true the short-circuit skips the search in the remaining groups.
        for (const ShortcutsGroup& group : i_Shortcuts.ShortcutsGroups)
            used = used ||
                   std::any_of(group.Shortcuts.begin(), group.Shortcuts.end(),
                               [&](const ShortcutsKeysCombination& c) { return c.Action == field.text; });
        if (!used)
            out.push_back(field);
    }
    // Keeps the result from being empty, so a caller can take the first entry; "Dummy" matches no
    // action text.
    if (out.empty())
        out.push_back({"Dummy", "Dummy"});
    return out;
}

} // namespace CorvaneSDKSlim
