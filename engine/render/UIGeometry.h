#pragma once
// What a UI element draws, in its own RectTransform space: quads (a triangle is a quad with two
// equal corners), each with its texture. The GL renderer maps them through the element's Transform.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TextureImage;

struct UIQuad {
    Vec2 p[4]; // corners in drawing order: lower-left, upper-left, upper-right, lower-right
    Vec2 uv[4];
    Color color;
    // A texture file for sprites; nullptr for the font atlas (which also holds the white texel of
    // solid quads).
    const std::string* texture = nullptr;
    // A changing picture (a video frame); drawn instead of `texture` when set.
    const TextureImage* image = nullptr;
    bool desaturate = false;
};

using UIGeometry = std::vector<UIQuad>;

} // namespace engine
