// The portrait column of a window: pillar-boxed when the window is wider than the design aspect,
// the whole window otherwise; window pixels map into it.
#include <gtest/gtest.h>

#include "engine/device/ScreenFit.h"

namespace {

using engine::ScreenFit;
using engine::Vec2;

constexpr float kPortrait = 540.0f / 960.0f;

TEST(ScreenFitTest, WideWindowsGetACentredColumnOfTheFullHeight) {
    struct Case {
        int w, h;
        float aspect;
        ScreenFit fit;
    };
    const Case cases[] = {
        {540, 960, kPortrait, {0, 0, 540, 960}},      // the design size itself
        {1080, 2340, kPortrait, {0, 0, 1080, 2340}},  // a taller phone keeps the whole screen
        {1920, 1080, kPortrait, {656, 0, 608, 1080}}, // landscape desktop
        {800, 600, kPortrait, {231, 0, 338, 600}},    // 337.5 rounds up
        {960, 540, kPortrait, {328, 0, 304, 540}},    // a phone turned sideways
        {541, 960, kPortrait, {0, 0, 540, 960}},      // one pixel too wide: a one-pixel bar on the right
        {600, 960, kPortrait, {30, 0, 540, 960}},     // slightly wide
        {1000, 1000, kPortrait, {218, 0, 563, 1000}}, // square: the odd pixel goes to the right bar
        {1920, 1080, 0, {0, 0, 1920, 1080}},          // no design aspect: the whole window
        {0, 0, kPortrait, {0, 0, 0, 0}},              // a minimised window
        {-5, 100, kPortrait, {0, 0, 0, 100}},         // nonsense sizes read as empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenFit::Of(c.w, c.h, c.aspect), c.fit) << c.w << "x" << c.h << " aspect " << c.aspect;
}

TEST(ScreenFitTest, WindowPixelsMapIntoTheColumnAndTheBarsLieOutside) {
    const ScreenFit fit = ScreenFit::Of(1920, 1080, kPortrait); // x 656, width 608
    struct Case {
        Vec2 window;
        Vec2 screen;
        bool inside;
    };
    const Case cases[] = {
        {{656, 0}, {0, 0}, true},       // the column's bottom-left corner
        {{960, 540}, {304, 540}, true}, // the window centre is the column centre
        {{1263.5f, 1079.5f}, {607.5f, 1079.5f}, true},
        {{1264, 540}, {608, 540}, false}, // the right edge belongs to the bar
        {{100, 540}, {-556, 540}, false}, // the left bar
        {{1900, 10}, {1244, 10}, false},  // the right bar
        {{700, 1080}, {44, 1080}, false}, // above the top
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fit.ToScreen(c.window), c.screen) << c.window.x << "," << c.window.y;
        EXPECT_EQ(fit.Contains(c.window), c.inside) << c.window.x << "," << c.window.y;
    }
}

} // namespace
