// The same scripted scene run twice gives a bit-identical physics state.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using bt::test::PhysicsTestScene;
using engine::Vec3;

struct Outcome {
    std::uint64_t hash;
    std::vector<std::string> log;
};

// Balls dropped in a walled box over tilted platforms, with triggers, a mid-run impulse, a layer
// change and a kinematic switch, stepped through the frame loop at time scale 2.
Outcome RunScript(float firstBallX) {
    PhysicsTestScene s;
    s.world.Time().TimeScale(2);
    auto& floor = s.Object("Floor", {0, -0.1f, 0});
    s.Box(floor, {8, 0.2f, 4});
    for (float x : {-4.0f, 4.0f}) {
        auto& wall = s.Object("Wall", {x, 4, 0});
        s.Box(wall, {0.2f, 8, 4});
    }
    for (int i = 0; i < 4; ++i) {
        auto& platform = s.Object("Platform" + std::to_string(i), {i % 2 ? 1.0f : -1.0f, 1.5f + 1.5f * i, 0});
        platform.transform().EulerAngles({0, 0, i % 2 ? 15.0f : -15.0f});
        s.Body(platform, true);
        s.Box(platform, {3, 0.2f, 2}).Material({0.6f, 0.4f});
        auto& money = s.Object("Money" + std::to_string(i), {0, 0.4f, 0}, &platform);
        s.Box(money, {3, 0.4f, 2}, true);
        s.Listen(money);
    }
    std::vector<engine::Rigidbody*> balls;
    for (int i = 0; i < 12; ++i) {
        auto& ball = s.Object("Ball" + std::to_string(i),
                              {(i == 0 ? firstBallX : -2.0f + 0.37f * i), 8 + 0.6f * i, 0});
        s.Sphere(ball, 0.25f).Material({0.5f, 0.3f});
        ball.Layer(6);
        balls.push_back(&s.Body(ball));
    }
    s.world.Frames(60);
    balls[3]->AddForce({2, 3, 0}, engine::ForceMode::Impulse);
    s.physics.IgnoreLayerCollision(6, 6);
    s.world.Frames(60);
    balls[5]->IsKinematic(true);
    s.physics.IgnoreLayerCollision(6, 6, false);
    s.world.Frames(60);
    balls[5]->IsKinematic(false);
    s.world.Frames(60);
    return {s.physics.StateHash(), s.log};
}

TEST(DeterminismTest, SameScriptGivesTheSameStateHash) {
    const Outcome first = RunScript(-2.0f);
    const Outcome second = RunScript(-2.0f);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.log, second.log);
    EXPECT_FALSE(first.log.empty()); // the money triggers were passed
    // A different input shows in the hash.
    EXPECT_NE(RunScript(-2.001f).hash, first.hash);
}

} // namespace
