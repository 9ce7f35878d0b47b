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

// The solid parts of every platform. Platforms pass through one another on it: a dragged platform
// is moved through a heap of others, and one popping up over another pushes nothing away.
inline constexpr int k_PlatformBodyLayer = 9;

} // namespace CorvaneSDKSlim
