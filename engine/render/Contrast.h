#pragma once
// How well two colours read against each other: relative luminance and contrast ratio as the web
// accessibility guidelines define them (sRGB, alpha ignored). A ratio of 3 is the usual floor for
// large text, 4.5 for body text.
#include "engine/core/Math.h"

namespace engine {

// 0 for black, 1 for white.
float RelativeLuminance(Color c);
// From 1 (the same luminance) to 21 (black on white), whichever is lighter.
float ContrastRatio(Color a, Color b);
// A near-black or white, whichever stands out more against `c`; opaque.
Color ContrastingShade(Color c);

} // namespace engine
