// Contrast of colours: luminance, the ratio between two colours, and the shade that reads on one.
#include <gtest/gtest.h>

#include "engine/render/Contrast.h"

namespace {

using engine::Color;

TEST(ContrastTest, RatiosRunFromOneForEqualLuminanceToTwentyOneForBlackOnWhite) {
    const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {black, white, 21.0f},
        {white, black, 21.0f},                 // order does not matter
        {white, white, 1.0f},                  // nor does alpha
        {{0.5f, 0.5f, 0.5f, 1}, white, 3.98f}, // mid grey: sRGB is not linear
        {{0.5f, 0.5f, 0.5f, 0}, black, 5.28f},
        {{1, 0, 0, 1}, white, 4.0f},               // pure red
        {{0, 1, 0, 1}, black, 15.3f},              // green is the brightest channel
        {{2, -1, 0.5f, 1}, {1, 0, 0.5f, 1}, 1.0f}, // channels out of range are clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::ContrastRatio(c.a, c.b), c.ratio, 0.02f)
            << c.a.r << "," << c.a.g << "," << c.a.b << " vs " << c.b.r << "," << c.b.g << "," << c.b.b;
}

TEST(ContrastTest, TheContrastingShadeIsDarkOnLightColoursAndWhiteOnDarkOnes) {
    struct Case {
        Color colour;
        bool dark;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, true},
        {{0.97f, 0.5f, 0, 1}, true},      // orange
        {{0.99f, 0.75f, 0.29f, 1}, true}, // yellow
        {{0, 0, 0, 1}, false},
        {{0.26f, 0.38f, 0.93f, 1}, false}, // blue
        {{0.45f, 0.04f, 0.72f, 1}, false}, // purple
    };
    for (const auto& c : cases) {
        const Color shade = engine::ContrastingShade(c.colour);
        EXPECT_EQ(engine::RelativeLuminance(shade) < 0.5f, c.dark) << c.colour.r << "," << c.colour.g;
        EXPECT_GE(engine::ContrastRatio(shade, c.colour), 4.5f) << c.colour.r << "," << c.colour.g;
        EXPECT_EQ(shade.a, 1);
    }
}

} // namespace
