#pragma once
// Compares two points axis by axis, so a failure names the axis that is off.
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace bt::test {

inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace bt::test
