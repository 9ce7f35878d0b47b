#pragma once
// The physics layer numbers the game compares against object layers.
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
