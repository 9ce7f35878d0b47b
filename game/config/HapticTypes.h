#pragma once
// The kinds of haptic the phone can play. The game's name for the platform's list: the numbers are
// what the configuration stores and what crosses to the platform, so there is one list, the engine's.
#include "engine/device/Haptics.h"

namespace CorvaneSDKSlim {

using eHapticTypes = engine::HapticKind;

} // namespace CorvaneSDKSlim
