#pragma once
// The part of a window the game lives in. The game is laid out for a portrait design aspect; a
// window wider than that keeps the whole portrait play area as a centred column of the full height
// (the bars beside it show the background), and a window as wide or narrower uses all of itself.
//
// Everything past the window host sees only the column: its size is the screen size of the camera,
// the canvases and the input, and window pixels are turned into column pixels before the game gets
// them. Pixels have the origin at the bottom-left corner.
#include "engine/core/Math.h"

namespace engine {

struct ScreenFit {
    int x = 0, y = 0;
    int width = 0, height = 0;

    // The column of a `windowWidth` x `windowHeight` window for a design aspect (width / height);
    // an aspect of 0 or less takes the whole window.
    static ScreenFit Of(int windowWidth, int windowHeight, float designAspect);

    // Whether a window pixel lies inside the column (edges: left and bottom in, right and top out).
    bool Contains(Vec2 windowPoint) const;
    // A window pixel in column pixels; points beside the column come out below 0 or past the width.
    Vec2 ToScreen(Vec2 windowPoint) const;

    friend bool operator==(const ScreenFit&, const ScreenFit&) = default;
};

} // namespace engine
