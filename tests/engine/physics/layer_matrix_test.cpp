// The layer collision matrix: ignoring a pair of layers ends their contacts at the next step and
// lets them pass through each other; allowing it again brings the contact back.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using bt::test::PhysicsTestScene;
using engine::Vec3;

constexpr int kBall = 6;

TEST(LayerMatrixTest, IgnoringBallsLetsTheTopBallFallThroughThenAllowingPushesThemApart) {
    PhysicsTestScene s;
    auto& floor = s.Object("Floor");
    s.Box(floor, {4, 0.2f, 4});
    auto& bottom = s.Object("Bottom", {0, 0.35f, 0});
    s.Sphere(bottom, 0.25f);
    s.Body(bottom).Constraints(engine::RigidbodyConstraints::FreezePositionX |
                               engine::RigidbodyConstraints::FreezePositionZ);
    auto& top = s.Object("Top", {0, 0.85f, 0});
    s.Sphere(top, 0.25f);
    s.Body(top).Constraints(engine::RigidbodyConstraints::FreezePositionX |
                            engine::RigidbodyConstraints::FreezePositionZ);
    bottom.Layer(kBall);
    top.Layer(kBall);
    s.Listen(top);

    s.Steps(50);
    EXPECT_NEAR(top.transform().Position().y, 0.85f, 0.02f); // stacked
    EXPECT_EQ(s.Count("Top: CollisionEnter Bottom"), 1);

    s.physics.IgnoreLayerCollision(kBall, kBall);
    EXPECT_TRUE(s.physics.GetIgnoreLayerCollision(kBall, kBall));
    s.Steps(1);
    EXPECT_EQ(s.Count("Top: CollisionExit Bottom"), 1); // the existing contact ended at once
    s.Steps(50);
    EXPECT_NEAR(top.transform().Position().y, 0.35f, 0.02f); // fell through onto the floor
    EXPECT_EQ(s.Count("Top: CollisionEnter Bottom"), 1);

    s.physics.IgnoreLayerCollision(kBall, kBall, false);
    s.Steps(1);
    EXPECT_EQ(s.Count("Top: CollisionEnter Bottom"), 2);
    s.Steps(100);
    const float gap = std::abs(top.transform().Position().y - bottom.transform().Position().y);
    EXPECT_GT(gap, 0.45f); // pushed apart again
}

// Balls that pass through one another are no broadphase pair at all (a full pipe in flight would
// otherwise keep some 180 pairs the narrow phase turns down every step), and the pair is back as
// soon as the switch allows it.
TEST(LayerMatrixTest, IgnoredLayersHoldNoBroadphasePair) {
    PhysicsTestScene s;
    auto& a = s.Object("A", {0, 5, 0});
    s.Sphere(a, 0.25f);
    s.Body(a, false, false);
    auto& b = s.Object("B", {0.3f, 5, 0});
    s.Sphere(b, 0.25f);
    s.Body(b, false, false);
    a.Layer(kBall);
    b.Layer(kBall);
    const auto pairs = [&] {
        return s.physics.Scene()
            .Bullet()
            .getBroadphase()
            ->getOverlappingPairCache()
            ->getNumOverlappingPairs();
    };
    s.Steps(1);
    EXPECT_EQ(pairs(), 1);
    s.physics.IgnoreLayerCollision(kBall, kBall);
    EXPECT_EQ(pairs(), 0);
    s.Steps(1);
    EXPECT_EQ(pairs(), 0);
    s.physics.IgnoreLayerCollision(kBall, kBall, false);
    EXPECT_EQ(pairs(), 1);
}

TEST(LayerMatrixTest, IgnoredLayersEndTriggerContactsToo) {
    PhysicsTestScene s;
    auto& zone = s.Object("Zone");
    s.Box(zone, Vec3(2), true);
    zone.Layer(12);
    s.Listen(zone);
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    s.Body(ball, false, false);
    ball.Layer(kBall);
    s.Steps(2);
    s.physics.IgnoreLayerCollision(12, kBall);
    s.Steps(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Zone: TriggerEnter Ball", "Zone: TriggerStay Ball",
                                               "Zone: TriggerExit Ball"}));
    // The matrix is symmetric and other pairs are untouched.
    EXPECT_TRUE(s.physics.GetIgnoreLayerCollision(kBall, 12));
    EXPECT_FALSE(s.physics.GetIgnoreLayerCollision(kBall, 7));
}

TEST(LayerMatrixTest, LayersOutsideTheRangeAreRefused) {
    PhysicsTestScene s;
    s.physics.IgnoreLayerCollision(32, 1);
    s.physics.IgnoreLayerCollision(-1, 1);
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_FALSE(s.physics.GetIgnoreLayerCollision(layer, 1));
}

} // namespace
