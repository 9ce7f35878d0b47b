/*
 * Keeps the screen size, insets and density in variables shared by the whole process. The safe
 * rectangle is worked out afresh on each call, so a resize needs no further update.
 */
#include "engine/device/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
Vec4 g_insets{0, 0, 0, 0};
float g_dpi = 0;
} // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}

void Screen::Size(int width, int height) {
    if (width < 1 || height < 1)
        return;
    g_width = width;
    g_height = height;
}

Vec4 Screen::SafeArea() {
    const float w = static_cast<float>(g_width);
    const float h = static_cast<float>(g_height);
    // With a width of 540, insets of 30 left and 20 right leave 490; insets that exceed the screen
    // give a size of 0, not a negative one.
    const float left = std::min(g_insets.x, w), bottom = std::min(g_insets.y, h);
    const float width = std::max(0.0f, w - left - g_insets.z);
    const float height = std::max(0.0f, h - bottom - g_insets.w);
    return {left, bottom, width, height};
}

void Screen::SafeAreaInsets(const Vec4& insets) {
    g_insets = glm::max(insets, Vec4(0));
}

Vec4 Screen::SafeAreaInsets() {
    return g_insets;
}

float Screen::Dpi() {
    return g_dpi;
}

void Screen::Dpi(float dpi) {
    g_dpi = dpi > 0 ? dpi : 0;
}

} // namespace engine
