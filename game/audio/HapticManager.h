#pragma once
// Stand-in until the haptics issue: the operations exist and play nothing.
#include "engine/scene/Component.h"
#include "game/audio/HapticTypes.h"

namespace CorvaneSDKSlim {

class HapticManager : public engine::Component {
    BT_COMPONENT(HapticManager)
public:
    void Haptic(eHapticTypes /*i_Haptic*/, bool /*defaultToRegularVibrate*/,
                bool /*allowVibrationOnLegacyDevices*/) {}
    void Haptic(eHapticTypes /*i_Haptic*/) {}
    void DummyFunction() {}
};

} // namespace CorvaneSDKSlim
