#pragma once
// What a UI element draws, in its own RectTransform space: quads (a triangle is a quad with two
// equal corners), each with its texture. The GL renderer maps them through the element's Transform.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TextureImage;

// What a quad draws. Texture draws its texture (or the white texel); the others are drawn by the
// quad program from their signed distance over the quad's uv 0..1 in the quad's colour, so they
// stay sharp at any size and need no picture files.
enum class QuadShape : std::uint8_t {
    Texture = 0,
    Dot = 1,      // a soft round dot (particles)
    Backdrop = 2, // the world's backdrop (the renderer's own)
    Rounded = 3,  // a bevelled rectangle with round corners; the parameter is the corner radius
                  // as a fraction of half the short side (0: the default 0.35)
    Circle = 4,
    Sphere = 5, // a glossy ball
    Coin = 6,
    Star = 7,
    Hand = 8,   // a pointing hand, index finger up
    Shadow = 9, // the soft shadow of a rounded rectangle; the parameter is the blur as a fraction of
                // half the short side
    Ring = 10,  // the parameter is the inner radius as a fraction of the outer (0: 0.6)
    PlatformIcon = 11,
    MergeIcon = 12,
    Arrow = 13, // pointing right
    Glow = 14,  // a soft radial glow
};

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
    QuadShape shape = QuadShape::Texture;
    float shapeParam = 0;
};

using UIGeometry = std::vector<UIQuad>;

} // namespace engine
