// A physics step in steady state allocates nothing: neither our bookkeeping nor Bullet (whose
// allocations all go through the engine's recycling allocator, which counts its trips to the heap).
#include <gtest/gtest.h>

#include "engine/physics/BulletAllocator.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/AllocCounter.h"

namespace {

using bt::test::PhysicsTestScene;
using engine::Vec3;

// Sends a ball back to the top when it reaches the collector, like the game's loop.
class Recycler final : public engine::Component {
    BT_COMPONENT(Recycler)
public:
    void OnTriggerEnter(engine::Collider& other) override {
        auto& t = other.transform();
        const Vec3 p = t.Position();
        t.Position({p.x * 0.5f, 9, 0});
    }
};

TEST(PhysicsAllocationTest, SteadyStateStepsAllocateNothing) {
    const std::size_t atStart = engine::detail::BulletAllocatorCalls();
    {
        PhysicsTestScene s;
        auto& collector = s.Object("Collector", {0, -1, 0});
        s.Box(collector, {10, 1, 4}, true);
        collector.AddComponent<Recycler>();
        for (float x : {-3.0f, 3.0f}) {
            auto& wall = s.Object("Wall", {x, 4, 0});
            s.Box(wall, {0.2f, 12, 4});
        }
        for (int i = 0; i < 6; ++i) {
            auto& platform = s.Object("Platform", {i % 2 ? 0.8f : -0.8f, 1 + 1.3f * i, 0});
            platform.transform().EulerAngles({0, 0, i % 2 ? 12.0f : -12.0f});
            s.Body(platform, true);
            s.Box(platform, {3.5f, 0.2f, 2}).Material({0.5f, 0.3f});
            auto& money = s.Object("Money", {0, 0.3f, 0}, &platform);
            s.Box(money, {3.5f, 0.3f, 2}, true);
        }
        for (int i = 0; i < 40; ++i) {
            auto& ball = s.Object("Ball", {-2.5f + 0.13f * i, 6 + 0.3f * i, 0});
            s.Sphere(ball, 0.25f).Material({0.6f, 0.3f});
            s.Body(ball);
        }
        EXPECT_GT(engine::detail::BulletAllocatorCalls(), atStart); // Bullet's allocations pass through it
        s.Steps(1500); // warm-up: the pair cache and every list reach their size
        const auto before = bt::test::AllocationCount();
        const auto bulletBefore = engine::detail::BulletHeapAllocations();
        s.Steps(300);
        EXPECT_EQ(bt::test::AllocationCount() - before, 0u);
        EXPECT_EQ(engine::detail::BulletHeapAllocations() - bulletBefore, 0u);
    }
}

} // namespace

namespace {

// A ball is made kinematic with its collider off on the pipe and dynamic with it on at release,
// every loop: switching a collider back on reuses its shape. (Bullet itself still makes a broadphase
// proxy for the body that comes back, with its own allocator; that is not ours to pool.)
TEST(PhysicsAllocationTest, ColliderSwitchedOffAndOnAgainAllocatesNothing) {
    {
        PhysicsTestScene s;
        auto& floor = s.Object("Floor", {0, -1, 0});
        s.Box(floor, {10, 1, 4});
        auto& ball = s.Object("Ball", {0, 2, 0});
        auto& sphere = s.Sphere(ball, 0.25f);
        auto& body = s.Body(ball);
        s.Steps(10);
        const auto cycle = [&] {
            body.IsKinematic(true);
            sphere.Enabled(false);
            s.Steps(2);
            body.IsKinematic(false);
            sphere.Enabled(true);
            s.Steps(2);
        };
        cycle(); // every list reaches its size
        const auto before = bt::test::AllocationCount();
        for (int i = 0; i < 20; ++i)
            cycle();
        EXPECT_EQ(bt::test::AllocationCount() - before, 0u);
    }
}

// The kept shape must not outlive a size change made while the collider was off.
TEST(PhysicsAllocationTest, SizeChangedWhileOffTakesEffectWhenOnAgain) {
    PhysicsTestScene s;
    auto& target = s.Object("Target", {0, 0, 0});
    auto& sphere = s.Sphere(target, 0.5f);
    s.Steps(1);
    engine::RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    sphere.Enabled(false);
    sphere.Radius(2);
    sphere.Enabled(true);
    s.Steps(1);
    ASSERT_TRUE(s.physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

} // namespace
