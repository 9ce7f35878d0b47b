/*
 * Undoes the sRGB curve per channel, weighs the results into one luminance, and compares
 * luminances to choose a readable shade.
 */
#include "engine/render/Contrast.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

constexpr Color kDarkShade{0.08f, 0.09f, 0.11f, 1};
constexpr Color kLightShade{1, 1, 1, 1};

} // namespace

float RelativeLuminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ContrastingShade(Color c) {
    return ContrastRatio(c, kDarkShade) >= ContrastRatio(c, kLightShade) ? kDarkShade : kLightShade;
}

} // namespace engine
