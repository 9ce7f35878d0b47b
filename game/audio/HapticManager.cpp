/*
 * Passes a vibration request to the device after checking that the registry exists, then its
 * master switch, then the player's stored choice; a failed check ends the request silently.
 */
#include "game/audio/HapticManager.h"

#include "engine/device/Haptics.h"
#include "game/core/Managers.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {

void HapticManager::Haptic(eHapticTypes i_Haptic, bool defaultToRegularVibrate,
                           bool allowVibrationOnLegacyDevices) {
    if (Managers::IsInstanceNull())
        return;
    Managers& registry = Managers::Instance();
    if (!registry.IsHapticEnabled)
        return;
    // Without the storage there is no telling whether the player wants vibration: none is played.
    const StorageManager* storage = registry.Storage.Get();
    if (!storage || !storage->IsVibrationOn())
        return;
    engine::Haptics::Play({i_Haptic, defaultToRegularVibrate, allowVibrationOnLegacyDevices});
}

void HapticManager::Haptic(eHapticTypes i_Haptic) {
    // HeavyImpact (6) passes unchanged, while SoftImpact (8) becomes Success (1); the
    // three-argument overload plays the kind it is given.
    if (static_cast<int>(i_Haptic) >= static_cast<int>(eHapticTypes::RigidImpact))
        i_Haptic = eHapticTypes::Success;
    Haptic(i_Haptic, false, true);
}

} // namespace CorvaneSDKSlim
