#pragma once
// How a text is set: size, alignment inside its box, wrapping, rich-text markup, colour and the
// outline of its font material. Shared by UI texts and world texts.
#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float fontSize = 32; // line height in the text's units (canvas pixels, or world units)
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false; // break lines at the box width
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1;
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0; // in the text's units; 0 for none

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

} // namespace engine
