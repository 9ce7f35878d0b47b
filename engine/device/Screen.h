#pragma once
// The screen (or window) size in pixels, as the host last reported it. The game polls it every
// frame and reacts when it changes. Headless runs keep the portrait size the window opens with.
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
};

} // namespace engine
