// The main-thread dispatcher: actions from any thread run in the frame loop, delays in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace {

using engine::MainThreadDispatcher;

// Enqueue only stores the action, and the next frame runs what is stored, first in, first out.
TEST(MainThreadDispatcherTest, ActionsRunAtTheNextFrameInQueueOrder) {
    engine::World world;
    std::vector<int> ran;
    world.Dispatcher().Enqueue([&] { ran.push_back(1); });
    world.Dispatcher().Enqueue([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside Enqueue";
    world.Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    world.Frame();
    EXPECT_EQ(ran.size(), 2u) << "each action runs once";
}

TEST(MainThreadDispatcherTest, DelaysCountRealTimeNotGameTime) {
    engine::World world; // 60 fps virtual clock
    // Game time runs four times as fast as real time, so a delay wrongly counted in game time
    // would end after about 8 frames instead of 30.
    world.Time().TimeScale(4);
    world.Frame();
    int ran = 0;
    world.Dispatcher().Enqueue([&] { ++ran; }, 0.5f);
    // 29/60 s is about 0.483 s, just short of the 0.5 s delay. The frame after it reaches 30/60 s.
    world.Frames(29); // 29/60 s of real time later: not yet, although four times that of game time
    EXPECT_EQ(ran, 0);
    world.Frame(); // half a second
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadDispatcherTest, AnActionQueuedWhileDrainingWaitsForTheNextFrame) {
    engine::World world;
    int inner = 0;
    // If the inner action ran in the same drain, an action that queues itself again would never
    // let the frame end.
    world.Dispatcher().Enqueue([&] { world.Dispatcher().Enqueue([&] { ++inner; }); });
    world.Frame();
    EXPECT_EQ(inner, 0);
    world.Frame();
    EXPECT_EQ(inner, 1);
}

TEST(MainThreadDispatcherTest, ActionsFromOtherThreadsRunOnTheMainThread) {
    engine::World world;
    const auto mainThread = std::this_thread::get_id();
    // A plain int is enough, because the actions add to it only while Frame runs them. Each adds 1
    // if it is on the main thread and 0 if not, so 400 means that all of them were.
    int onMain = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            for (int k = 0; k < 100; ++k)
                world.Dispatcher().Enqueue([&] { onMain += std::this_thread::get_id() == mainThread; });
        });
    for (auto& t : threads)
        t.join();
    // The threads have been joined, so the count is final: 4 threads with 100 actions each. None
    // has run yet, since no frame has passed.
    EXPECT_EQ(world.Dispatcher().Pending(), 400u);
    world.Frame();
    EXPECT_EQ(onMain, 400);
}

// The dispatcher drains after the frame's updates and delayed calls, outside the physics steps.
class FramePhaseProbe final : public engine::Component {
    BT_COMPONENT(FramePhaseProbe)
public:
    // Holds the callbacks in the order they ran. The test's own action writes to it too, which
    // shows where the drain falls among them.
    std::vector<std::string> order;
    void FixedUpdate() override { order.push_back("fixed"); }
    void Update() override { order.push_back("update"); }
    void LateUpdate() override { order.push_back("late"); }
};

TEST(MainThreadDispatcherTest, DrainsBetweenUpdateAndLateUpdate) {
    engine::World world;
    auto* probe = world.GetScene().CreateGameObject("Probe").AddComponent<FramePhaseProbe>();
    world.Frame();
    // The first frame brings the probe into play, and its entries are dropped so that only the
    // second frame is examined.
    probe->order.clear();
    world.Dispatcher().Enqueue([&] { probe->order.push_back("dispatched"); });
    world.Frame();
    ASSERT_FALSE(probe->order.empty());
    EXPECT_EQ(probe->order.front(), "fixed");
    const auto at = std::find(probe->order.begin(), probe->order.end(), "dispatched");
    // The neighbours are read through this iterator, so the test must stop here if the entry was
    // not found.
    ASSERT_NE(at, probe->order.end());
    EXPECT_EQ(*(at - 1), "update");
    EXPECT_EQ(*(at + 1), "late");
}

TEST(MainThreadDispatcherTest, InstanceIsTheNewestWorldsDispatcher) {
    engine::World outer;
    EXPECT_EQ(MainThreadDispatcher::Instance(), &outer.Dispatcher());
    {
        engine::World inner;
        EXPECT_EQ(MainThreadDispatcher::Instance(), &inner.Dispatcher());
    }
    // Destroying the inner world hands the role back to the outer one instead of leaving a pointer
    // to a dead dispatcher.
    EXPECT_EQ(MainThreadDispatcher::Instance(), &outer.Dispatcher());
}

TEST(MainThreadDispatcherTest, PromisedAnswersOfAnotherThreadLandAtTheFrameTheyAreDueInOrder) {
    engine::World world; // 60 fps virtual clock
    world.Frame();
    MainThreadDispatcher& dispatcher = world.Dispatcher();
    std::vector<std::pair<std::int64_t, int>> ran;
    // A slow worker: the main thread runs on at once, the drain waits for the promised answers.
    dispatcher.Promise();
    // Read before the worker starts, so the due times do not depend on when that thread gets to
    // run.
    const double asked = world.Time().UnscaledTimeAsDouble();
    std::thread worker([&] {
        // Virtual frames take hardly any real time, so without the wait for the promise the frames
        // could be over before these answers arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The answer due last is queued first, and the two due together keep their queue order, 1
        // before 2. The id is copied into each action because the loop variable is gone when it
        // runs.
        for (const auto& [id, delay] : {std::pair{3, 0.5}, std::pair{1, 0.1}, std::pair{2, 0.1}})
            dispatcher.EnqueueAt([&ran, &world, id = id] { ran.emplace_back(world.Time().FrameCount(), id); },
                                 asked + delay);
        // Called after the answers are queued, because keeping the promise earlier would let the
        // drain go on without them.
        dispatcher.Keep();
    });
    world.Frames(40);
    worker.join();
    // Due at 0.1 s after frame 1 (1/60 s): frame 7; at 0.5 s: frame 31. Together: as queued.
    EXPECT_EQ(ran, (std::vector<std::pair<std::int64_t, int>>{{7, 1}, {7, 2}, {31, 3}}));
}

TEST(MainThreadDispatcherTest, AnActionDueEarlierRunsFirstWhateverTheQueueOrder) {
    engine::World world;
    std::vector<int> ran;
    // The action due at 0.02 s is queued first but must run second, so the due time comes before
    // the queue order.
    world.Dispatcher().EnqueueAt([&] { ran.push_back(2); }, 0.02);
    world.Dispatcher().EnqueueAt([&] { ran.push_back(1); }, 0.01);
    world.Frames(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "both due by the second frame";
}

} // namespace
