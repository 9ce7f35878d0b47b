/*
 * Works out the centred column of a window that the game uses and converts window pixels to column
 * pixels by subtracting the column's corner.
 */
#include "engine/device/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenFit ScreenFit::Of(int windowWidth, int windowHeight, float designAspect) {
    const int w = std::max(windowWidth, 0);
    const int h = std::max(windowHeight, 0);
    // The negated comparison also catches a NaN aspect; a zero height leaves no column to compute.
    if (!(designAspect > 0) || h == 0)
        return {0, 0, w, h};
    // A 1920 x 1080 window at aspect 0.5625 gives 607.5, rounded to 608, and a left edge at (1920
    // - 608) / 2 = 656.
    const int column = static_cast<int>(std::lround(static_cast<double>(h) * designAspect));
    if (column >= w)
        return {0, 0, w, h};
    // An odd leftover gives the extra pixel to the right bar.
    return {(w - column) / 2, 0, column, h};
}

bool ScreenFit::Contains(Vec2 p) const {
    const Vec2 s = ToScreen(p);
    return s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(width) && s.y < static_cast<float>(height);
}

Vec2 ScreenFit::ToScreen(Vec2 p) const {
    return {p.x - static_cast<float>(x), p.y - static_cast<float>(y)};
}

} // namespace engine
