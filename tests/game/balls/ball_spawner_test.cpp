// The pipe queue and the release loop: the pace table, the room check, the two phases, balls that
// come back while a loop is releasing, bringing balls into play and the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/spline/SplinePath.h"
#include "game/economy/UpgradeManager.h"
#include "game/input/Player.h"
#include "game/storage/PlayerProgress.h"
#include "tests/game/balls/BallTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using State = Ball::eBallState;

TEST(BallSpawnerPace, InterpolatesSpeedAndIntervalOverTheBallCount) {
    GamePlayVariablesEditor vars;
    vars.BallCountControl = {2, 10};
    vars.BallMoveInPipeReleaseRange = {4, 8};
    vars.BallReleaseIntervalRange = {0.5f, 0.1f};
    struct Row {
        size_t balls;
        float t, speed, interval;
    };
    const Row rows[] = {
        {6, 0.5f, 6, 0.3f}, {1, 0, 4, 0.5f}, {2, 0, 4, 0.5f}, {10, 1, 8, 0.1f}, {12, 1, 8, 0.1f}};
    for (const Row& row : rows) {
        const BallSpawner::Pace pace = BallSpawner::PaceFor(row.balls, vars);
        EXPECT_FLOAT_EQ(pace.t, row.t) << row.balls << " balls";
        EXPECT_FLOAT_EQ(pace.speed, row.speed) << row.balls << " balls";
        EXPECT_NEAR(pace.interval, row.interval, 1e-6) << row.balls << " balls";
    }
    vars.BallCountControl = {5, 5};
    const BallSpawner::Pace flat = BallSpawner::PaceFor(9, vars);
    EXPECT_EQ(flat.t, 0) << "equal ends of BallCountControl make the lower ends apply";
    EXPECT_FLOAT_EQ(flat.speed, 4);
    EXPECT_FLOAT_EQ(flat.interval, 0.5f);
}

struct BallSpawnerTest : ::testing::Test {
    bt_test::BallTestWorld w;
};

TEST_F(BallSpawnerTest, ALoopTakesItsPaceFromTheBallsOnThePipe) {
    w.Boot();
    w.FillPipe(6);
    ASSERT_TRUE(w.Until([&] { return w.Spawner().LoopCount() >= 1 && w.Spawner().State() == 1; }));
    // The first loop may have begun with fewer balls; the next one has all six.
    const int first = w.Spawner().LoopCount();
    ASSERT_TRUE(w.Until([&] { return w.Spawner().LoopCount() > first; }, 60 * 120));
    EXPECT_FLOAT_EQ(w.Spawner().m_BallReleaseSpeed, 6);
    EXPECT_NEAR(w.Spawner().m_Interaval, 0.3f, 1e-6);
}

TEST_F(BallSpawnerTest, RoomForABallWhileThePipeIsLongerThanTheSpacingTimesTheBallsInPlay) {
    w.Boot();
    ASSERT_NEAR(w.Spawner().PipeLength(), 5, 1e-3) << "a straight pipe of 5";
    std::vector<bool> heard;
    bt_test::Subscription<bool> listen(BallSpawner::OnBallSpawnable, [&](bool v) { heard.push_back(v); });
    w.FillPipe(4);
    EXPECT_TRUE(w.Spawner().IsBallSpawnable()) << "5 > 4 x 1";
    w.Spawner().onAddBall();
    EXPECT_TRUE(heard.back()) << "the fifth is still waiting to enter play and is not counted";
    ASSERT_TRUE(w.Until([&] { return w.Spawner().ActiveBalls.size() == 5; }));
    EXPECT_FALSE(w.Spawner().IsBallSpawnable()) << "5 <= 5 x 1";
    EXPECT_FALSE(heard.back());
}

TEST_F(BallSpawnerTest, ALoopBeginsWithTheFrontBallAtTheReleaseEndAndEachFollowerOneSpacingBack) {
    w.Boot();
    w.FillPipe(3);
    BallSpawner& spawner = w.Spawner();
    // In the frame a loop begins the front ball leaves and the others wait DelayInterval.
    std::vector<float> slots;
    std::vector<State> states;
    const int before = spawner.LoopCount();
    ASSERT_TRUE(w.Until([&] {
        if (spawner.LoopCount() == before || spawner.SpawnedBallsOnPipe.size() != 2)
            return false;
        for (const auto& b : spawner.SpawnedBallsOnPipe) {
            slots.push_back(b->Distance());
            states.push_back(b->State());
        }
        return true;
    }));
    const float length = spawner.PipeLength();
    EXPECT_EQ(slots, (std::vector<float>{length - 1, length - 2}));
    EXPECT_EQ(states, (std::vector<State>{State::ReleaseReady, State::ReleaseReady}));
    for (Ball* b : w.Active())
        EXPECT_EQ(b->GroupId(), spawner.LoopCount());
}

TEST_F(BallSpawnerTest, ALoopNeverBeginsWhileABallIsOnTheTrack) {
    // A shelf beside the fall line keeps one ball on the track; it never counts as still.
    w.extraObjects = R"({"name": "Shelf", "transform": {"position": [6, 0, 0]},
        "components": [{"type": "BoxCollider", "fields": {"size": [2, 0.5, 2]}}]},)";
    w.Vars().MaxVelocityDifferenceToReset = 0;
    w.Boot();
    w.FillPipe(3);
    ASSERT_TRUE(w.Until([&] { return w.Spawner().LoopCount() >= 1; }));
    // Catch the first released ball once it is solid (out of the zone at the pipe end) and put it on
    // the shelf.
    Ball* held = nullptr;
    ASSERT_TRUE(w.Until([&] {
        for (Ball* b : w.Active())
            if (b->State() == State::Physics && !b->m_Collider->IsTrigger() && !held) {
                held = b;
                b->transform().Position({6, 0.5f, 0});
                b->BallRb()->Velocity({0, 0, 0});
            }
        return held != nullptr;
    }));
    const int loops = w.Spawner().LoopCount();
    w.Seconds(20);
    EXPECT_EQ(w.Spawner().LoopCount(), loops) << "the others waited 20 s at their slots";
    EXPECT_EQ(w.Spawner().State(), 0);
    EXPECT_EQ(held->State(), State::Physics);
    for (Ball* b : w.Active()) {
        if (b != held) {
            EXPECT_EQ(b->State(), State::ReleaseReady);
        }
    }

    // Into the collector: it is queued, moves up, and the next loop begins.
    held->transform().Position({0, -3, 0});
    ASSERT_TRUE(w.Until([&] { return w.Spawner().LoopCount() > loops; }, 60 * 20));
}

TEST_F(BallSpawnerTest, ABallComingBackWhileTheLoopReleasesJoinsTheBackWithGroupMinusOne) {
    // Two seconds between releases: the first ball is back long before the last one leaves.
    w.Vars().BallReleaseIntervalRange = {2, 2};
    w.Vars().BallMoveInPipeReleaseRange = {5, 5};
    w.Vars().BallMoveInPipe = 1;
    w.Boot();
    w.FillPipe(4);
    BallSpawner& spawner = w.Spawner();
    ASSERT_TRUE(w.Until([&] { return spawner.LoopCount() >= 1 && spawner.State() == 1; }));
    // Wait for a loop that began with all four.
    const int first = spawner.LoopCount();
    ASSERT_TRUE(w.Until([&] { return spawner.LoopCount() > first; }, 60 * 120));
    const int loop = spawner.LoopCount();

    Ball* back = nullptr;
    ASSERT_TRUE(w.Until([&] {
        for (const auto& b : spawner.SpawnedBallsOnPipe)
            if (b->GroupId() == -1)
                back = b.Get();
        return back != nullptr;
    }));
    EXPECT_EQ(spawner.State(), 1) << "still releasing";
    EXPECT_EQ(spawner.LoopCount(), loop);
    EXPECT_EQ(spawner.SpawnedBallsOnPipe.back().Get(), back) << "at the back of the queue";
    EXPECT_EQ(back->State(), State::PipePositioning);

    // It climbs at BallMoveInPipe (1 per second), not at the loop's release speed (5): measured over a
    // frame in which the queue moves and no ball leaves.
    bool measured = false;
    for (int i = 0; i < 300 && !measured; ++i) {
        const float before = back->Distance();
        const float delay = spawner.m_DelayBallTime;
        const bool moving = w.Time().Time() + 1.0f / 60 > delay;
        w.Frames(1);
        if (moving && spawner.m_DelayBallTime == delay && back->State() == State::PipePositioning) {
            EXPECT_NEAR(back->Distance() - before, 1.0f / 60, 1e-4);
            measured = true;
        }
    }
    EXPECT_TRUE(measured);

    // It is not released before the next loop.
    ASSERT_TRUE(w.Until([&] { return spawner.State() == 0; }, 60 * 30));
    EXPECT_TRUE(std::find(spawner.SpawnedBallsOnPipe.begin(), spawner.SpawnedBallsOnPipe.end(), back) !=
                spawner.SpawnedBallsOnPipe.end());
    EXPECT_NE(back->State(), State::Physics);
    ASSERT_TRUE(w.Until([&] { return spawner.LoopCount() > loop; }, 60 * 60));
    EXPECT_EQ(back->GroupId(), spawner.LoopCount());
}

TEST_F(BallSpawnerTest, ABallOfTheLoopFlownBackWhileItReleasesIsNotLost) {
    // Quick releases: the other ball leaves while the stuck one is still flying back, which leaves
    // only the flying ball on the pipe, at the distance it left from and in the loop's group.
    w.Vars().BallReleaseIntervalRange = {0.1f, 0.1f};
    w.Vars().BallMoveInPipeReleaseRange = {30, 30};
    w.Boot();
    w.FillPipe(2);
    BallSpawner& spawner = w.Spawner();
    const int first = spawner.LoopCount();
    ASSERT_TRUE(w.Until([&] { return spawner.LoopCount() > first && spawner.State() == 1; }, 60 * 120));
    const int loop = spawner.LoopCount();
    Ball* stuck = nullptr;
    ASSERT_TRUE(w.Until([&] {
        for (Ball* b : w.Active())
            if (b->State() == State::Physics)
                stuck = b;
        return stuck != nullptr;
    }));
    Ball::OnBallStacked.Raise(stuck);
    ASSERT_TRUE(stuck->m_UnstackTween.IsActive());
    ASSERT_TRUE(w.Until([&] { return !stuck->m_UnstackTween.IsActive(); }, 60 * 3));
    EXPECT_TRUE(std::find(spawner.SpawnedBallsOnPipe.begin(), spawner.SpawnedBallsOnPipe.end(), stuck) !=
                spawner.SpawnedBallsOnPipe.end())
        << "still queued once it has landed";
    EXPECT_TRUE(w.Until([&] { return spawner.LoopCount() > loop; }, 60 * 60)) << "and the loop goes on";
}

TEST_F(BallSpawnerTest, WithNoBallsALoopBeginsAndEndsEveryFrame) {
    w.Boot(false);
    int deployed = 0;
    bt_test::Subscription<> listen(BallSpawner::OnBallDeployed, [&] { ++deployed; });
    LevelManager::Instance().IsGameStarted = true; // started, but no ball brought in
    w.Frames(10);
    EXPECT_EQ(deployed, 10);
    EXPECT_EQ(w.Spawner().LoopCount(), 10);
    EXPECT_EQ(w.Spawner().State(), 0);
}

TEST_F(BallSpawnerTest, NothingMovesWhileTheLevelIsNotStartedOrHasEnded) {
    w.Boot(false);
    w.Spawner().onAddBall();
    w.Frames(30);
    EXPECT_EQ(w.Spawner().LoopCount(), 0);
    GameManager::Instance().StartGame();
    w.Seconds(6); // up the pipe of 5 at 1 per second
    const int loops = w.Spawner().LoopCount();
    EXPECT_GT(loops, 0);
    LevelManager::Instance().IsGameEnded = true;
    w.Frames(120);
    EXPECT_EQ(w.Spawner().LoopCount(), loops);
}

TEST_F(BallSpawnerTest, SavedBallsComeBackAtTheirLevelsOneEverySpawnInterval) {
    // Levels 2, 3 and 1 were saved on an earlier run.
    engine::Prefs::SetInt("BallCountData", 3);
    engine::Prefs::SetInt("BallLevel0", 2);
    engine::Prefs::SetInt("BallLevel1", 3);
    engine::Prefs::SetInt("BallLevel2", 1);
    w.Vars().SpawnInterval = 0.5f;
    w.Time().TimeScale(1);
    w.Boot();
    std::vector<double> entered;
    bt_test::Subscription<Ball*> listen(BallSpawner::OnAddedBall,
                                        [&](Ball*) { entered.push_back(w.Time().UnscaledTimeAsDouble()); });
    w.Seconds(2);
    std::vector<int> levels;
    for (Ball* b : w.Active())
        levels.push_back(b->BallLevel());
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 1}));
    ASSERT_EQ(entered.size(), 2u) << "the first entered in the frame the game started";
    EXPECT_NEAR(entered[1] - entered[0], 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(engine::Prefs::GetInt("BallCountData"), 3);
}

// A run stopped (killed, or quit) while the restored balls are still entering play keeps them all.
TEST_F(BallSpawnerTest, TheSaveHoldsEveryRestoredBallWhileTheyEnterPlay) {
    engine::Prefs::SetInt("BallCountData", 3);
    engine::Prefs::SetInt("BallLevel0", 2);
    engine::Prefs::SetInt("BallLevel1", 3);
    engine::Prefs::SetInt("BallLevel2", 1);
    w.Vars().SpawnInterval = 0.5f;
    w.Time().TimeScale(1);
    w.Boot();
    for (int frame = 0; frame < 90; ++frame) {
        w.Frames(1);
        ASSERT_EQ(PlayerProgress::Instance().LoadBallData(), (std::vector<int>{2, 3, 1}))
            << "frame " << frame;
    }
}

TEST_F(BallSpawnerTest, ABoughtBallIsSavedBeforeItEntersPlay) {
    w.Vars().SpawnInterval = 10;
    w.Boot();
    w.Frames(2);
    const size_t before = PlayerProgress::Instance().LoadBallData().size();
    w.Spawner().onAddBall();
    EXPECT_EQ(w.Spawner().SpawningBallQueue.size(), 1u) << "still waiting to enter play";
    EXPECT_EQ(PlayerProgress::Instance().LoadBallData().size(), before + 1);
}

// A restart with a full pipe: the add-ball offer must read full as soon as the saved balls are back,
// not only after the next purchase; with room to spare it reads open.
TEST(BallSpawnerRestore, EndsWithTheRoomCheck) {
    struct Case {
        int saved;
        bool room;
    };
    for (const Case c : {Case{5, false}, Case{3, true}}) {
        SCOPED_TRACE(c.saved);
        bt_test::BallTestWorld world;
        engine::Prefs::SetInt("BallCountData", c.saved);
        for (int i = 0; i < c.saved; ++i)
            engine::Prefs::SetInt(PlayerProgress::BallLevelKey(i), 1);
        std::vector<bool> heard;
        bt_test::Subscription<bool> listen(BallSpawner::OnBallSpawnable, [&](bool v) { heard.push_back(v); });
        world.Boot();
        ASSERT_NEAR(world.Spawner().PipeLength(), 5, 1e-3);
        ASSERT_TRUE(
            world.Until([&] { return world.Spawner().ActiveBalls.size() == static_cast<size_t>(c.saved); }));
        world.Frames(2);
        ASSERT_EQ(heard.size(), 1u) << "one room check, once the last saved ball is in play";
        EXPECT_EQ(heard.back(), c.room);
    }
}

TEST_F(BallSpawnerTest, DamagedSavedLevelsAreBroughtIntoRange) {
    engine::Prefs::SetInt("BallCountData", 3);
    engine::Prefs::SetInt("BallLevel0", -4);
    engine::Prefs::SetInt("BallLevel1", 99); // the configuration has looks up to level 4
    // BallLevel2 missing: level 1
    EXPECT_EQ(PlayerProgress::Instance().LoadBallData(), (std::vector<int>{1, 4, 1}));
}

TEST_F(BallSpawnerTest, AnEmptyPoolRefusesTheBallWithoutFailing) {
    w.poolSize = 2;
    w.Boot();
    w.FillPipe(2);
    EXPECT_EQ(w.Spawner().AddBallInQueue(1, true), nullptr);
    w.Spawner().onAddBall();
    EXPECT_EQ(w.Spawner().ActiveBalls.size(), 2u);
}

TEST_F(BallSpawnerTest, SpeedUpSwitchesTheFastTrailsOfEveryBallInPlay) {
    w.Boot();
    w.FillPipe(2);
    Player::OnSpeedUp.Raise();
    for (Ball* b : w.Active()) {
        EXPECT_TRUE(b->m_trailRenderer->Emitting());
        EXPECT_FALSE(b->m_trailRendererNormal->Emitting());
    }
    Player::OnSpeedReset.Raise();
    for (Ball* b : w.Active()) {
        EXPECT_FALSE(b->m_trailRenderer->Emitting());
        EXPECT_TRUE(b->m_trailRendererNormal->Emitting());
    }
}

TEST_F(BallSpawnerTest, AResetReturnsEveryBallToThePoolAtLevelOne) {
    w.Boot();
    w.FillPipe(3);
    w.Active()[1]->BallLevel(3);
    const size_t free = BallPool::Instance().BallList().size();
    GameManager::Instance().ResetGame();
    EXPECT_TRUE(w.Spawner().ActiveBalls.empty());
    EXPECT_TRUE(w.Spawner().SpawnedBallsOnPipe.empty());
    EXPECT_EQ(BallPool::Instance().BallList().size(), free + 3);
    for (const auto& b : BallPool::Instance().BallList()) {
        EXPECT_FALSE(b->gameObject().ActiveSelf());
        EXPECT_EQ(b->BallLevel(), 1);
    }
    // The next start restores the saved balls and the loop runs again.
    GameManager::Instance().StartGame();
    ASSERT_TRUE(w.Until([&] { return w.Spawner().ActiveBalls.size() == 3; }));
    ASSERT_TRUE(w.Until([&] { return w.Spawner().LoopCount() >= 1; }, 60 * 30));
}

TEST_F(BallSpawnerTest, ThePurchaseEventsReachTheSpawner) {
    w.Boot();
    ASSERT_TRUE(w.Until([&] { return w.Spawner().ActiveBalls.size() == 1; }));
    UpgradeManager::OnAddBallClick.Raise();
    ASSERT_TRUE(w.Until([&] { return w.Spawner().ActiveBalls.size() == 2; }));
    UpgradeManager::OnNextTrackClick.Raise();
    EXPECT_TRUE(w.Spawner().ActiveBalls.empty());
}

} // namespace
