#pragma once
// The screen (or window) size in pixels, as the host last reported it. The game polls it every
// frame and reacts when it changes. Headless runs keep the portrait size the window opens with.
// A desktop has no notch and reports no density; a simulated device profile sets both.
#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width();
    static int Height();
    // Called by the host when the window is resized or the device rotates. Sizes below 1 are
    // refused (kept as they were): no display has them.
    static void Size(int width, int height);

    // The part of the screen clear of notches and rounded corners, in pixels from the lower left
    // (x, y, width, height). The whole screen unless insets are set; it follows the size.
    static Vec4 SafeArea();
    // Insets in pixels from the left, bottom, right and top edges (negative values count as 0).
    static void SafeAreaInsets(const Vec4& insets);
    static Vec4 SafeAreaInsets();
    // Dots per inch as the device reports them; 0 when unknown (a desktop window).
    static float Dpi();
    static void Dpi(float dpi);
};

} // namespace engine
