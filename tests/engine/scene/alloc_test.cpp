// A steady-state frame of the engine allocates nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "tests/support/AllocCounter.h"

namespace {

// Gives a thousand components work in the fixed step, the update and an endless routine, then
// compares the allocation count before and after 120 frames. Building the world and the warm-up
// fall before the first reading.
class Busy final : public engine::Component {
    BT_COMPONENT(Busy)
public:
    void FixedUpdate() override { m_v += 1; }
    void Update() override { transform().Rotate(engine::math::kUp, 1); }
    void Start() override { StartRoutine(Tick()); }

private:
    engine::Routine Tick() {
        for (;;) {
            co_await engine::NextFrame();
            co_await engine::WaitSeconds(0.1);
        }
    }
    float m_v = 0;
};

TEST(AllocationTest, SteadyStateFramesAllocateNothing) {
    engine::World world;
    auto& root = world.GetScene().CreateGameObject("Root");
    for (int i = 0; i < 1000; ++i)
        world.GetScene().CreateGameObject("O" + std::to_string(i), &root).AddComponent<Busy>();
    // Thirty frames of 1/60 s are half a second, enough for the routines to go through their 0.1 s
    // wait several times.
    world.Frames(30); // warm-up: lists reach their size
    const auto before = bt::test::AllocationCount();
    world.Frames(120);
    EXPECT_EQ(bt::test::AllocationCount() - before, 0u);
}

} // namespace
