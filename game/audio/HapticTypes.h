#pragma once
// The kinds of haptic the phone can play, in the platform's order (the number is what is stored in
// the configuration and passed to the platform).
namespace CorvaneSDKSlim {

enum class eHapticTypes : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

} // namespace CorvaneSDKSlim
