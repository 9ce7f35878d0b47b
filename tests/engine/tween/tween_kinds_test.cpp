// What each kind of tween does to its target: punches, paths, rotations, jumps, fades, curves.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/spline/CatmullRomCurve.h"
#include "engine/tween/AnimationCurve.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using bt::test::ExpectNear;
using bt::test::TweenFixture;
using engine::Vec3;

// Runs each row of the table on an object of its own, so no case starts from the scale or position
// that an earlier one left behind. The rows vary target, strength, duration, vibrato and
// elasticity, and every one must come back to its rest value.
TEST_F(TweenFixture, PunchesSwingAroundTheRestValueAndEndExactlyOnIt) {
    struct Case {
        bool scale;
        Vec3 rest;
        Vec3 amplitude;
        float duration;
        int vibrato;
        float elasticity;
    };
    const Case cases[] = {
        {true, Vec3(1.5f), Vec3(0.3f), 0.16f, 2, 0.5f},                  // bounce part
        {true, Vec3(1.2f), Vec3(0.13f), 0.33f, 1, 0.0f},                 // upgrade purchase
        {true, Vec3(1), Vec3(0.2f), 0.25f, 7, 0.66f},                    // button press
        {false, Vec3(1, 2, 3), Vec3(0.3f, -0.2f, 0.1f), 0.5f, 10, 1.0f}, // merge point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
        auto& go = Make("Punched");
        auto& t = go.transform();
        // The rest value has to be set before the punch is made, because the punch swings around
        // the value it finds on the transform.
        c.scale ? t.LocalScale(c.rest) : t.LocalPosition(c.rest);
        float furthest = 0;
        float furthestBack = 0;
        auto read = [&] { return c.scale ? t.LocalScale() : t.LocalPosition(); };
        auto punch = c.scale ? tweens.PunchScale(t, c.amplitude, c.duration, c.vibrato, c.elasticity)
                             : tweens.PunchPosition(t, c.amplitude, c.duration, c.vibrato, c.elasticity);
        // The offset from rest is projected on the unit vector of the amplitude, so one signed
        // number tells how far the punch is out (positive) or has swung back past rest (negative),
        // whatever its direction in 3D.
        punch.OnUpdate([&](float) {
            const float along = glm::dot(read() - c.rest, glm::normalize(c.amplitude));
            furthest = std::max(furthest, along);
            furthestBack = std::min(furthestBack, along);
        });
        // Runs until the punch ends by itself instead of counting frames, as durations such as
        // 0.16 s are not a whole number of frames. A punch that never ended would hang the test
        // here.
        while (punch.IsActive())
            world.Frame();
        EXPECT_EQ(read(), c.rest); // exactly, to the last bit
        const float amplitude = glm::length(c.amplitude);
        // The swing must be visible but stay within the amplitude. For the first row the amplitude
        // is 0.3 * sqrt(3), about 0.52, so the furthest point has to lie between about 0.156 and
        // 0.52.
        EXPECT_GT(furthest, 0.3f * amplitude);
        EXPECT_LE(furthest, amplitude);
        if (c.elasticity == 0) {
            EXPECT_GE(furthestBack, -1e-6f); // never past the rest value
        } else if (c.vibrato > 1) {
            // A swing back is expected only with some elasticity and more than one vibration. In
            // the first row it must pass about -0.013, which is 0.05 * 0.52 * 0.5.
            EXPECT_LT(furthestBack, -0.05f * amplitude * c.elasticity);
        }
    }
}

TEST_F(TweenFixture, APathTweenPassesThroughEveryPointOfItsCatmullRomCurveIn3D) {
    // The fly-back: P0 (where the ball is), P1 = middle + lift, P2 = the end; 10 samples a segment.
    const Vec3 p0(0, 0, 0), p2(4, -1, 2);
    // The middle of the straight line is (2, -0.5, 1); with the lift, P1 becomes (2, 2.5, 2).
    const Vec3 p1 = p0 + (p2 - p0) * 0.5f + Vec3(0, 3, 1);
    transform.Position(p0);
    const std::array<Vec3, 3> points{p0, p1, p2}; // P0 given too: taken as the start itself
    const float duration = 2;
    auto path = tweens.MovePath(transform, points, duration, 10).SetEase(engine::Ease::Linear);
    // A second curve from the same points and sample count serves as the reference. Its lengths
    // match the tween's only while both use 10 samples a segment.
    engine::CatmullRomCurve same;
    same.Build(points, 10);

    path.Goto(0);
    EXPECT_EQ(transform.Position(), p0);
    // With a linear ease, time is proportional to distance along the curve, so P1 is reached at
    // its share of the whole length, not at half the duration.
    path.Goto(duration * same.DistanceOfPoint(1) / same.Length());
    ExpectNear(transform.Position(), p1);
    // Between the points it follows the curve at even speed.
    path.Goto(duration * 0.3f);
    ExpectNear(transform.Position(), same.PositionAtDistance(0.3f * same.Length()));
    // Goto left the tween paused, so without Play the loop below would never end.
    path.Play();
    while (path.IsActive())
        world.Frame();
    EXPECT_EQ(transform.Position(), p2);
}

// The start is left out of the points here, so the path begins where the transform stands. The
// curve mirrors itself about x = 1, which puts half its length on either side of the middle point;
// 30 frames of 1/60 s are half of the duration.
TEST_F(TweenFixture, APathSymmetricAboutItsMiddlePointCrossesItAtHalfTime) {
    transform.Position(Vec3(0, 0, 0));
    const std::array<Vec3, 2> points{Vec3(1, 2, 1), Vec3(2, 0, 0)};
    tweens.MovePath(transform, points, 1, 10).SetEase(engine::Ease::Linear);
    world.Frames(30);
    ExpectNear(transform.Position(), Vec3(1, 2, 1), 1e-3f);
}

TEST_F(TweenFixture, RotationsGoBeyond360OnRequestAndTheShortWayOtherwise) {
    auto& other = Make("Other");
    tweens.RotateLocal(transform, Vec3(0, 0, 720), 1, engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear);
    tweens.RotateLocal(other.transform(), Vec3(0, 0, 270), 1).SetEase(engine::Ease::Linear);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The limit of 0.99999 allows a difference of about half a degree.
    auto same = [](const engine::Quat& a, const engine::Quat& b) {
        return std::abs(glm::dot(a, b)) > 0.99999f;
    };
    world.Frames(15); // a quarter: 180 degrees of two full turns; the short way to 270 is -90
    EXPECT_TRUE(same(transform.LocalRotation(), engine::math::Euler(Vec3(0, 0, 180))));
    EXPECT_TRUE(same(other.transform().LocalRotation(), engine::math::Euler(Vec3(0, 0, -22.5f))));
    world.Frames(25); // 2/3: 480 degrees
    EXPECT_TRUE(same(transform.LocalRotation(), engine::math::Euler(Vec3(0, 0, 120))));
    world.Frames(20);
    EXPECT_TRUE(same(transform.LocalRotation(), engine::math::Euler(Vec3(0, 0, 0))));
    EXPECT_TRUE(same(other.transform().LocalRotation(), engine::math::Euler(Vec3(0, 0, 270))));
}

// The height is measured from the straight line between start and end, not from the ground. After
// a quarter of the time the two-hop jump is at (1, 0.25) on that line, and the hop adds 2 to y.
TEST_F(TweenFixture, AJumpHopsToItsHeightAndLandsExactlyOnTheTarget) {
    auto& twice = Make("Twice");
    tweens.Jump(transform, Vec3(4, 0, 0), 2, 1, 1).SetEase(engine::Ease::Linear);
    tweens.Jump(twice.transform(), Vec3(4, 1, 0), 2, 2, 1).SetEase(engine::Ease::Linear);
    world.Frames(15);
    ExpectNear(twice.transform().Position(), Vec3(1, 0.25f + 2, 0)); // top of the first hop
    world.Frames(15);
    ExpectNear(transform.Position(), Vec3(2, 2, 0));            // top of the only hop
    ExpectNear(twice.transform().Position(), Vec3(2, 0.5f, 0)); // between hops, on the line
    world.Frames(30);
    EXPECT_EQ(transform.Position(), Vec3(4, 0, 0));
    EXPECT_EQ(twice.transform().Position(), Vec3(4, 1, 0));
}

TEST_F(TweenFixture, SingleAxisMovesAndScalesLeaveTheOtherAxesToOthers) {
    transform.Position(Vec3(0, 5, 0));
    tweens.Move(transform, engine::Axis::X, 3, 0.5f);
    tweens.Scale(transform, engine::Axis::Y, 2.5f, 0.5f);
    world.Frames(10);
    // Reads x back so that the running move keeps its progress, and changes only y and z. A tween
    // that wrote whole vectors would put y back to 5 by its end.
    transform.Position(Vec3(transform.Position().x, 7, 1)); // someone else moves y and z meanwhile
    world.Frames(20);
    EXPECT_EQ(transform.Position(), Vec3(3, 7, 1));
    EXPECT_EQ(transform.LocalScale(), Vec3(1, 2.5f, 1));
}

// The fade has zero duration, so a single frame brings alpha to 0.2 while red, green and blue keep
// their values. The colour tween needs all 60 frames (1 + 59) to reach its end.
TEST_F(TweenFixture, AFadeChangesOnlyTheAlphaOfAColourAndColourTweensAllChannels) {
    engine::Color material{0.2f, 0.4f, 0.6f, 1};
    engine::Color text{0, 0, 0, 1};
    auto get = [&] { return material; };
    auto set = [&](const engine::Color& c) { material = c; };
    tweens.Fade(&object, get, set, 0.2f, 0).OnComplete(Logs("dimmed"));
    tweens.To<engine::Color>(
        &object, [&] { return text; }, [&](const engine::Color& c) { text = c; },
        engine::Color{1, 0.5f, 0, 0}, 1);
    world.Frame();
    EXPECT_EQ(material, (engine::Color{0.2f, 0.4f, 0.6f, 0.2f}));
    world.Frames(59);
    EXPECT_EQ(text, (engine::Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenFixture, ACurveUsedAsAnEaseShapesTheWholeTween) {
    // Out to twice the way at the middle and back to the start at the end.
    const engine::AnimationCurve there{{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 0, 0, 0}};
    tweens.MoveLocal(transform, Vec3(1, 0, 0), 1).SetEase(there);
    // At half time the curve gives 2, so x is 0 + 2 * (1 - 0) = 2. At the end it gives 0, which
    // leaves the object at its start: the last value goes through the ease too and isn't forced to
    // the target.
    world.Frames(30);
    ExpectNear(transform.LocalPosition(), Vec3(2, 0, 0));
    world.Frames(30);
    ExpectNear(transform.LocalPosition(), Vec3(0, 0, 0));
}

// Half way through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75.
TEST_F(TweenFixture, TheDefaultEaseIsOutQuad) {
    tweens.MoveLocal(transform, Vec3(1, 0, 0), 1);
    world.Frames(30);
    ExpectNear(transform.LocalPosition(), Vec3(0.75f, 0, 0));
}

} // namespace

namespace {

TEST_F(TweenFixture, RelativeRotationsAndValueTweensAddToWhereTheyStart) {
    transform.LocalEulerAngles(Vec3(0, 0, 10));
    tweens.RotateLocal(transform, Vec3(0, 0, -30), 0.5f).SetRelative(); // a tilt around the view axis
    engine::Vec2 anchored(100, 50);
    tweens
        .To<engine::Vec2>(
            &object, [&] { return anchored; }, [&](const engine::Vec2& v) { anchored = v; },
            engine::Vec2(-20, 40), 0.5f)
        .SetRelative();
    world.Frames(30);
    // 10 - 30 is -20 degrees, which is read back as 340. The vector adds up channel by channel:
    // 100 - 20 = 80 and 50 + 40 = 90.
    EXPECT_NEAR(transform.LocalEulerAngles().z, 340, 1e-3f);
    EXPECT_EQ(anchored, engine::Vec2(80, 90));
}

} // namespace
