#pragma once
// Stand-in until the platform issue, which owns it: the physics layer numbers the game compares.
namespace CorvaneSDKSlim {

enum class eLayers : int {
    Ball = 6,
    Platform = 7,
    PlatformBlocker = 12,
    Visibility = 15,
};

constexpr int LayerOf(eLayers layer) {
    return static_cast<int>(layer);
}

} // namespace CorvaneSDKSlim
