#pragma once
// The single entry through which the game asks for a vibration. A request plays only while the
// registry's master switch is on and the player has vibration on; both are read at every request,
// so a change in the settings applies to the very next one.
#include "engine/scene/Component.h"
#include "game/config/HapticTypes.h"

namespace CorvaneSDKSlim {

class HapticManager : public engine::Component {
    BT_COMPONENT(HapticManager)
public:
    // Every caller in the game passes false and true for the two flags.
    void Haptic(eHapticTypes i_Haptic, bool defaultToRegularVibrate, bool allowVibrationOnLegacyDevices);
    // Kinds from rigid impact up are played as success.
    void Haptic(eHapticTypes i_Haptic);
    void DummyFunction() {}
};

} // namespace CorvaneSDKSlim
