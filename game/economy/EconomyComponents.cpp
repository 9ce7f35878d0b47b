/*
 * Tells the component registry which economy components exist and which of their members are
 * filled from scene data. Each Register call passes a function that lists the fields of one type;
 * the four upgrades share UpgradeFields and add their own after it.
 */
#include "game/economy/EconomyComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/economy/AddBallUpgrade.h"
#include "game/economy/FreeButton.h"
#include "game/economy/MergeUpgrade.h"
#include "game/economy/NextTrackUpgrade.h"
#include "game/economy/PlatformUpgrade.h"
#include "game/economy/UpgradeButtons.h"
#include "game/ui/ExtendedButton_RV.h"

namespace CorvaneSDKSlim {
namespace {

// The scene values every kind shares. The button, "Cost Text", "Free" and the image are gathered
// from the object when the file is read.
template <class T>
void UpgradeFields(engine::FieldList<T>& f) {
    // The quoted name is the key for the scene value and the member pointer its target. Renaming
    // the member alone is harmless to scenes, but changing the string cuts off the values stored
    // under the old key.
    f.Add("m_UpgradeLevelText", &T::m_UpgradeLevelText);
    f.Add("m_buttonDisableColor", &T::m_buttonDisableColor);
    f.Add("m_buttonEnablecolor", &T::m_buttonEnablecolor);
}

} // namespace

void RegisterEconomyComponents(engine::ComponentRegistry& r) {
    r.Register<AddBallUpgrade>([](engine::FieldList<AddBallUpgrade>& f) { UpgradeFields(f); });
    r.Register<MergeUpgrade>([](engine::FieldList<MergeUpgrade>& f) { UpgradeFields(f); });
    r.Register<NextTrackUpgrade>([](engine::FieldList<NextTrackUpgrade>& f) { UpgradeFields(f); });
    r.Register<PlatformUpgrade>([](engine::FieldList<PlatformUpgrade>& f) {
        UpgradeFields(f);
        // The one upgrade here with a field beyond the shared ones.
        f.Add("NextTrackButon", &PlatformUpgrade::NextTrackButon);
    });
    // Both references are required: FreeButton::OnLoaded reports a failure for each one left
    // unset.
    r.Register<FreeButton>([](engine::FieldList<FreeButton>& f) {
        f.Add("m_MyButton", &FreeButton::m_MyButton);
        f.Add("m_ExtendedButton", &FreeButton::m_ExtendedButton);
    });
    r.Register<UpgradeButtons>([](engine::FieldList<UpgradeButtons>& f) {
        f.Add("m_ButtonObjects", &UpgradeButtons::m_ButtonObjects);
        f.Add("m_ButtonRVObjects", &UpgradeButtons::m_ButtonRVObjects);
    });
}

} // namespace CorvaneSDKSlim
