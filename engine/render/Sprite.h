#pragma once
// A picture for images and sprite renderers: a texture file (relative to the content folder) and
// the part of it to show. A sprite without a texture is a plain white square.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
    std::string texture;
    Vec4 uvRect{0, 0, 1, 1}; // x, y, width, height in texture fractions, origin bottom-left
    Vec2 pixelSize{100, 100};
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
};

} // namespace engine
