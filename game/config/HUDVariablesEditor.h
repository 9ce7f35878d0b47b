#pragma once
// HUD and collectable feedback settings.
#include <map>

#include "game/config/CollectableAnimationData.h"
#include "game/config/EarnObjectData.h"

namespace CorvaneSDKSlim {

class HUDVariablesEditorBase {
public:
    // Money is the collectable Coin (the game needs this on) rather than a value of its own.
    bool IsUseCollectables = false;
    EarnObjectData EarnObject;
    std::map<eCollectableType, Collectable::CollectableData> CollectableData;
    Collectable::AnimationData AnimationData;

    // Writes each map key into its entry, so an entry always names its own type.
    void onValueChanged() {
        for (auto& [type, data] : CollectableData)
            data.Type = type;
    }
    // Content read into the record: the keys go into their entries as they would in the editor.
    void OnFieldsRead() { onValueChanged(); }
    // Described for the game subclass that is read (R derives from this record).
    template <class R>
    static void Fields(engine::FieldList<R>& f);
};

class HUDVariablesEditor : public HUDVariablesEditorBase {};

} // namespace CorvaneSDKSlim
