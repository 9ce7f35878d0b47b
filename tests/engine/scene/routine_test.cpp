// Timed routines: their time bases, and that nothing resumes into a stopped or dead owner.
#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace {

// Offers routines that leave a trace each time they resume, either a counter or a tag with the
// frame number. The fixture puts one Host into a fresh world; tests start routines or delayed
// calls on it, run frames of 1/60 s by hand and check when, or whether, the trace appears.
class Host final : public engine::Component {
    BT_COMPONENT(Host)
public:
    std::vector<std::string> log;
    int resumes = 0;

    // The wait and the tag are taken by value, so they live in the coroutine's own frame and stay
    // valid while it is suspended.
    engine::Routine Waits(engine::detail::WaitAwaiter wait, std::string tag) {
        co_await std::move(wait);
        log.push_back(tag + "@" + std::to_string(GetWorld().Time().FrameCount()));
    }
    engine::Routine Forever() {
        for (;;) {
            ++resumes;
            co_await engine::NextFrame();
        }
    }
    engine::Routine StopsItself() {
        ++resumes;
        // Stops the very routine that is running. It still gets as far as its next co_await, but
        // is not resumed from there.
        StopAllRoutines();
        co_await engine::NextFrame();
        ++resumes; // never reached
    }
};

struct RoutineTest : ::testing::Test {
    engine::World world;
    // Declared after the world because its initialiser uses it. The world owns the component.
    Host* host = world.GetScene().CreateGameObject("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledWaitsRunOnGameTimeAndRealWaitsOnUnscaledTime) {
    world.Time().TimeScale(2);
    world.Frame(); // frame 1
    host->StartRoutine(host->Waits(engine::WaitSeconds(1), "scaled"));
    host->StartRoutine(host->Waits(engine::WaitRealSeconds(1), "real"));
    world.Frames(70);
    // Started in frame 1; one scaled second is 30 frames at scale 2, one real second 60 frames.
    EXPECT_EQ(host->log, (std::vector<std::string>{"scaled@31", "real@61"}));
}

TEST_F(RoutineTest, FrameEndAndPhysicsWaitsResumeInTheirPhase) {
    world.Frame();
    // Started in a different order from the one expected, so the log reflects the phases of the
    // frame and not the order of starting.
    host->StartRoutine(host->Waits(engine::NextFrame(), "next"));
    host->StartRoutine(host->Waits(engine::EndOfFrame(), "end"));
    host->StartRoutine(host->Waits(engine::NextFixedStep(), "fixed"));
    world.Frame(); // frame 2 has a physics step (2/60 s > 0.02 s)
    EXPECT_EQ(host->log, (std::vector<std::string>{"fixed@2", "next@2", "end@2"}));
}

TEST_F(RoutineTest, ConditionsAreTestedFromTheNextFrame) {
    bool ready = false;
    host->StartRoutine(host->Waits(engine::WaitUntil([&] { return ready; }), "ready"));
    world.Frames(3);
    EXPECT_TRUE(host->log.empty());
    // Set between frames 3 and 4, so frame 4 is the first whose test can succeed.
    ready = true;
    world.Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"ready@4"}));
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    host->StartRoutine(host->Forever());
    world.Frames(3);
    const int before = host->resumes;
    host->Enabled(false);
    world.Frames(3);
    EXPECT_EQ(host->resumes, before);
    // The routine is removed, not merely paused.
    EXPECT_EQ(world.Routines().Count(), 0u);

    host->Enabled(true);
    host->StartRoutine(host->Forever());
    // Destruction takes effect at the end of the next frame. After that host dangles, so only the
    // world is examined.
    world.GetScene().Destroy(host->gameObject());
    world.Frames(3); // must not resume into freed memory (ASan would say so)
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndARoutineNeedsAnActiveOwner) {
    host->StartRoutine(host->StopsItself());
    world.Frames(2);
    EXPECT_EQ(host->resumes, 1);

    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    EXPECT_EQ(host->resumes, 1) << "a routine of an inactive owner never runs";
}

TEST_F(RoutineTest, DelayedCallsFireOnceAndCanBeCancelledByName) {
    int fired = 0;
    host->Invoke("Tick", 0.5f, [&] { ++fired; });
    // Adds 100 so that a cancelled call firing anyway could not be mistaken for "Tick".
    host->Invoke("Other", 0.5f, [&] { fired += 100; });
    EXPECT_TRUE(host->IsInvoking("Tick"));
    host->CancelInvoke("Other");
    // 29 frames are about 0.483 s, just short of the delay; the thirtieth completes it.
    world.Frames(29);
    EXPECT_EQ(fired, 0);
    world.Frame(); // 0.5 s
    EXPECT_EQ(fired, 1);
    world.Frames(60);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(host->IsInvoking("Tick"));
}

TEST_F(RoutineTest, AZeroDelayCallRunsOnTheNextFrame) {
    world.Frame();
    // No frame has the number -1, so a call that never fired would show.
    std::int64_t firedAt = -1;
    host->Invoke("Now", 0, [&] { firedAt = world.Time().FrameCount(); });
    world.Frame();
    EXPECT_EQ(firedAt, 2);
}

} // namespace
