/*
 * Checks that addition and subtraction clamp to the limits of the integer type instead of
 * overflowing, and stay exact everywhere else.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Saturating.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingTest, StopsAtTheLimitsAndIsExactBelowThem) {
    // Each pair is used for both operations. 0 - kMin is one more than kMax and clamps, while -1 -
    // kMin is exactly kMax and needs no clamping.
    struct Case {
        int a, b, sum, difference;
    } cases[] = {
        {2, 3, 5, -1},
        {kMax, 1, kMax, kMax - 1},
        {kMax - 1, 1, kMax, kMax - 2},
        {kMin, -1, kMin, kMin + 1},
        {kMin, 1, kMin + 1, kMin},
        {0, kMin, kMin, kMax},
        {-1, kMin, kMin, kMax},
        {kMax, kMax, kMax, 0},
        {kMin, kMin, kMin, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(engine::SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    EXPECT_EQ(engine::SaturatingAdd<std::int64_t>(std::numeric_limits<std::int64_t>::max(), 1),
              std::numeric_limits<std::int64_t>::max());
}

} // namespace
