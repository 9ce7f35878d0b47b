// Fixed steps per frame and the scaled and unscaled time bases.
#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace {

class StepCounter final : public engine::Component {
    BT_COMPONENT(StepCounter)
public:
    int steps = 0;
    std::vector<int> perFrame;
    void FixedUpdate() override { ++steps; }
    void Update() override {
        perFrame.push_back(steps - m_last);
        m_last = steps;
    }

private:
    int m_last = 0;
};

TEST(ClockTest, PhysicsStepsPerFrameFollowTheFrameRateAndTimeScale) {
    struct Case {
        int fps;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {60, 1, 60, 50},  // one second: fifty 0.02 s steps
        {30, 1, 30, 50},  // the same second in fewer, bigger frames
        {60, 2, 60, 100}, // twice the game time, twice the steps
        {60, 0, 60, 0},   // paused
    };
    for (const auto& k : cases) {
        engine::World world;
        world.Time().TargetFrameRate(k.fps);
        world.Time().TimeScale(k.timeScale);
        auto* c = world.GetScene().CreateGameObject("C").AddComponent<StepCounter>();
        world.Frames(k.frames);
        EXPECT_EQ(c->steps, k.expectedSteps) << k.fps << " fps, scale " << k.timeScale;
    }
}

TEST(ClockTest, ThirtyFramesPerSecondAlternatesOneAndTwoSteps) {
    engine::World world;
    world.Time().TargetFrameRate(30);
    auto* c = world.GetScene().CreateGameObject("C").AddComponent<StepCounter>();
    world.Frames(6);
    // 1/30 s per frame against 0.02 s steps: 0.0333 -> 1, 0.0667 -> 3, 0.1 -> 5, ...
    EXPECT_EQ(c->perFrame, (std::vector<int>{1, 2, 2, 1, 2, 2}));
}

TEST(ClockTest, ScaledAndUnscaledTimeAndTheFixedStepView) {
    engine::World world;
    auto& clock = world.Time();
    clock.TimeScale(2);
    world.Frames(60);
    EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(clock.Time(), 2.0, 1e-5);
    EXPECT_NEAR(clock.DeltaTime(), 2.0 / 60, 1e-6);
    EXPECT_NEAR(clock.FixedUnscaledDeltaTime(), 0.01, 1e-7) << "a step stands for half the real time";
    EXPECT_EQ(clock.FrameCount(), 60);
}

TEST(ClockTest, AHitchIsCutToTheMaximumDelta) {
    engine::Clock clock(engine::ClockMode::Virtual);
    clock.TargetFrameRate(1); // one second per frame
    clock.BeginFrame();
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), clock.MaximumDeltaTime());
    int steps = 0;
    while (clock.BeginFixedStep()) {
        ++steps;
        clock.EndFixedStep();
    }
    EXPECT_EQ(steps, 16); // a third of a second of 0.02 s steps
}

} // namespace
