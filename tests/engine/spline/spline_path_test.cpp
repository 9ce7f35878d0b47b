// Path lengths and placement on shapes whose answers are known.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/World.h"
#include "engine/spline/SplinePath.h"

namespace {

using engine::Vec3;

// Each test gives a path its points and compares what it answers with a shape whose answer is
// known or can be summed by small steps. A place on the path can be named by distance, which is
// arc length from the start, or by fraction, which counts segments evenly however long they are;
// on evenly spaced points of a straight line the two are in proportion. Distances outside the path
// are held at its ends, and new points replace the old shape entirely.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct SplinePathTest : ::testing::Test {
    engine::World world;
    engine::SplinePath* path = world.GetScene().CreateGameObject("Pipe").AddComponent<engine::SplinePath>();
};

// Runs from (radius, 0) over the top to (-radius, 0). Dividing by points - 1 puts the last point
// at the far end, so at least two points are needed; with one it would divide zero by zero. Radius
// 2 with 9 points steps 22.5 degrees, and point 4 lands at (0, 2, 0).
std::vector<Vec3> Semicircle(float radius, int points) {
    std::vector<Vec3> out;
    for (int i = 0; i < points; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(points - 1);
        out.emplace_back(radius * std::cos(a), radius * std::sin(a), 0);
    }
    return out;
}

TEST_F(SplinePathTest, AStraightPipeOfEvenlySpacedPointsIsMeasuredAndPlacedExactly) {
    const std::vector<Vec3> points{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}};
    path->SetPoints(points);
    EXPECT_NEAR(path->Length(), 4, 1e-5f);
    ExpectNear(path->PositionAtDistance(2.5f), Vec3(0, 2.5f, 0));
    ExpectNear(path->DirectionAtDistance(2.5f), Vec3(0, 1, 0));
    EXPECT_NEAR(path->LengthBetween(0.25f, 1), 3, 1e-5f);
    EXPECT_NEAR(path->LengthBetween(1, 0.25f), 3, 1e-5f);
    EXPECT_NEAR(path->FractionAtDistance(1), 0.25f, 1e-6f);
    // Outside the path: held at its ends.
    EXPECT_EQ(path->PositionAtDistance(-3), Vec3(0, 0, 0));
    EXPECT_EQ(path->PositionAtDistance(99), Vec3(0, 4, 0));
}

TEST_F(SplinePathTest, TheCurvePassesThroughEveryPointAtItsDistanceAndFraction) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 3, 0}, {4, 3, 2}, {5, -1, 1}, {2, -2, 0}};
    path->SetPoints(points);
    const auto& curve = path->Curve();
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(path->PositionAtDistance(curve.DistanceOfPoint(i)), points[i]);
        // Fraction i / 4 falls on point i although the four segments differ in length. Quarters
        // are exact in a float, so this can ask for equality, while the distance above goes
        // through a conversion and gets a tolerance.
        EXPECT_EQ(path->PositionAtFraction(static_cast<float>(i) / 4), points[i]);
    }
}

TEST_F(SplinePathTest, LengthsOnABendAreTrueArcLengthsAndPlacementIsEvenlySpaced) {
    path->SetPoints(Semicircle(2, 9));
    // Through 9 points of a half circle of radius 2: within half a percent of pi * r.
    EXPECT_NEAR(path->Length(), 2 * 3.14159265f, 0.005f * 2 * 3.14159265f);
    // Against a brute-force polyline of the same curve with 20,000 pieces.
    const auto& curve = path->Curve();
    // A double, so that adding 20,000 tiny pieces does not build up rounding error.
    double brute = 0;
    Vec3 last = curve.PositionAtParameter(0);
    for (int i = 1; i <= 20000; ++i) {
        const Vec3 p = curve.PositionAtParameter(static_cast<float>(i) / 20000);
        brute += glm::length(p - last);
        last = p;
    }
    EXPECT_NEAR(path->Length(), brute, 1e-4 * brute);
    // Balls one unit apart along the path are one unit of arc apart, to within a hundredth.
    for (float d = 0; d + 1 <= path->Length(); d += 0.37f) {
        // The loop stops where d + 1 would pass the end; beyond it positions are clamped and the
        // summed arc would come out short.
        double arc = 0;
        Vec3 prev = path->PositionAtDistance(d);
        for (int k = 1; k <= 200; ++k) {
            const Vec3 p = path->PositionAtDistance(d + static_cast<float>(k) / 200);
            arc += glm::length(p - prev);
            prev = p;
        }
        EXPECT_NEAR(arc, 1.0, 0.01) << "at " << d;
    }
    // Half the length is the top of the half circle, where the curve heads along -x.
    ExpectNear(path->DirectionAtDistance(path->Length() / 2), Vec3(-1, 0, 0), 1e-3f);
}

TEST_F(SplinePathTest, LengthBetweenFractionsAddsUpAndIsZeroForEqualFractions) {
    path->SetPoints(Semicircle(3, 7));
    const float a = path->LengthBetween(0, 0.4f);
    const float b = path->LengthBetween(0.4f, 1);
    EXPECT_NEAR(a + b, path->Length(), 1e-4f);
    EXPECT_EQ(path->LengthBetween(0.4f, 0.4f), 0.0f);
    EXPECT_NEAR(path->DistanceAtFraction(path->FractionAtDistance(5)), 5, 1e-3f);
}

TEST_F(SplinePathTest, DegeneratePathsAnswerWithoutNaNs) {
    // Asked before any points are set: no length, the origin, and a forward direction in place of
    // a zero vector.
    EXPECT_EQ(path->Length(), 0.0f);
    EXPECT_EQ(path->PositionAtDistance(1), Vec3(0));
    EXPECT_EQ(path->DirectionAtDistance(1), engine::math::kForward);

    const std::vector<Vec3> one{{1, 2, 3}};
    path->SetPoints(one);
    EXPECT_EQ(path->PositionAtDistance(5), Vec3(1, 2, 3));
    EXPECT_EQ(path->LengthBetween(0, 1), 0.0f);

    const std::vector<Vec3> repeated{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}};
    path->SetPoints(repeated);
    EXPECT_EQ(path->PointCount(), 2u); // a repeat counts once, rather than looping back
    EXPECT_NEAR(path->Length(), 2, 1e-5f);
    // Steps of 0.25 are exact, so the last pass is d = 2, the very end of the path.
    for (float d = 0; d <= 2; d += 0.25f) {
        const Vec3 p = path->PositionAtDistance(d);
        const Vec3 dir = path->DirectionAtDistance(d);
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(dir.x)) << d;
        EXPECT_NEAR(glm::length(dir), 1, 1e-4f);
    }
}

TEST_F(SplinePathTest, ResettingThePointsReplacesTheShape) {
    const std::vector<Vec3> longer{{0, 0, 0}, {10, 0, 0}};
    const std::vector<Vec3> shorter{{0, 0, 0}, {0, 0, 3}};
    path->SetPoints(longer);
    EXPECT_NEAR(path->Length(), 10, 1e-4f);
    path->SetPoints(shorter);
    EXPECT_NEAR(path->Length(), 3, 1e-5f);
    ExpectNear(path->PositionAtDistance(1.5f), Vec3(0, 0, 1.5f));
}

} // namespace
