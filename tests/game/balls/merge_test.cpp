// Merging three balls into one: which balls are taken and which survives, the merge bound, merges in
// quick succession, the whole flight on the virtual clock, a reset in the middle of it, the merge
// saved as it starts, and the levels after a merge surviving a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "game/balls/BallPool.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/storage/PlayerProgress.h"
#include "tests/game/balls/MergeTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::Subscription;
using State = Ball::eBallState;

// Records the spawner's events in the order they are raised. The subscriptions stand after the
// lists their callbacks fill, so they are destroyed first and no callback can reach a list that is
// gone.
struct MergeTest : ::testing::Test {
    bt_test::MergeTestWorld w;
    std::vector<bool> mergeable;
    std::vector<bool> spawnable;
    std::vector<std::vector<Ball*>> merges;
    Subscription<bool> hearMergeable{BallSpawner::OnMergeable, [this](bool v) { mergeable.push_back(v); }};
    Subscription<bool> hearSpawnable{BallSpawner::OnBallSpawnable,
                                     [this](bool v) { spawnable.push_back(v); }};
    Subscription<const std::vector<Ball*>&> hearMerging{
        BallSpawner::OnBallMerging, [this](const std::vector<Ball*>& balls) { merges.push_back(balls); }};
};

TEST_F(MergeTest, TheLowestLevelMergesFirstAndItsFirstBallInPlaySurvives) {
    // Both levels have three balls here, so only the preference for the lower level can decide:
    // level 1 sits at indices 1, 3 and 5, level 2 at 0, 2 and 4.
    const std::vector<Ball*> b = w.InPlay({2, 1, 2, 1, 2, 1});
    // Drops the room checks heard during set-up, so that the count below holds just those the
    // click causes.
    spawnable.clear();
    UpgradeManager::OnMergeClick.Raise();

    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], (std::vector<Ball*>{b[1], b[3], b[5]})) << "survivor, front ball, mid ball";
    // No frame has run since the click, so the balls must be marked and taken off the pipe within
    // the event itself.
    for (Ball* taken : merges[0]) {
        EXPECT_EQ(taken->State(), State::Merging);
        EXPECT_FALSE(w.OnPipe(taken));
    }
    EXPECT_EQ(w.Active(), (std::vector<Ball*>{b[0], b[2], b[4]}));
    ASSERT_EQ(spawnable.size(), 1u);
    EXPECT_FALSE(spawnable[0]) << "the room check runs first, with all six balls still in play";

    size_t checksBeforeUpgrade = 0;
    // Remembers how many merge checks had been heard at the moment of the upgrade. The comparison
    // below then leaves out the checks made before it, such as those from set-up.
    Subscription<> upgraded(Ball::OnBallMerged, [&] { checksBeforeUpgrade = mergeable.size(); });
    // Six balls less the three taken, plus the survivor, make 4.
    ASSERT_TRUE(w.UntilBackInPlay(4));
    EXPECT_EQ(w.ActiveLevels(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(w.Active().back(), b[1]) << "the survivor comes back at the end";
    ASSERT_EQ(mergeable.size(), checksBeforeUpgrade + 1) << "one check, right after the survivor is back";
    EXPECT_TRUE(mergeable.back()) << "three level-2 balls are in play besides the survivor";
    EXPECT_EQ(PlayerProgress::Instance().LoadBallData(), (std::vector<int>{2, 2, 2, 2}));
    ASSERT_FALSE(spawnable.empty());
    EXPECT_TRUE(spawnable.back()) << "four balls on a pipe of 5: room again";
    for (Ball* given : {b[3], b[5]}) {
        EXPECT_TRUE(w.InPool(given));
        EXPECT_EQ(given->BallLevel(), 1);
    }
}

TEST_F(MergeTest, BelowTheMergeBoundThreeBallsMergeOneLevelUpAndAtItIntoTheSameLevel) {
    // Five looks: levels 1 to 3 merge, a merge raises a level only below 3, levels 4 and 5 never merge.
    struct Case {
        int level;
        bool merges;
        int survivor;
    };
    // Level 3 is the edge case: three balls still become one, but that one stays at level 3, so
    // the merge only frees room.
    const Case cases[] = {{1, true, 2}, {2, true, 3}, {3, true, 3}, {4, false, 4}, {5, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("three balls of level " + std::to_string(c.level));
        bt_test::MergeTestWorld world;
        // The events are static, so the fixture's lists hear this world too and grow from case to
        // case. These local lists hold one case only.
        std::vector<bool> heard;
        std::vector<std::vector<Ball*>> started;
        Subscription<bool> m(BallSpawner::OnMergeable, [&](bool v) { heard.push_back(v); });
        Subscription<const std::vector<Ball*>&> s(BallSpawner::OnBallMerging,
                                                  [&](const std::vector<Ball*>& v) { started.push_back(v); });
        const std::vector<Ball*> b = world.InPlay({c.level, c.level, c.level});
        world.Spawner().checkBallMergeblity();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), c.merges);
        // Called even when the check has just said no: MergeBalls has to refuse levels 4 and 5 by
        // itself, without relying on the caller to have asked first.
        world.Spawner().MergeBalls();
        EXPECT_EQ(started.size(), c.merges ? 1u : 0u);
        if (c.merges) {
            ASSERT_TRUE(world.UntilBackInPlay(1));
        }
        EXPECT_EQ(world.ActiveLevels(),
                  c.merges ? std::vector<int>{c.survivor} : std::vector<int>(3, c.level));
        // Holds for both outcomes: b[0] is either the survivor or, when nothing merged, still the
        // first ball in play.
        EXPECT_EQ(world.Active().front(), b[0]);
    }
}

TEST_F(MergeTest, TwoMergesInQuickSuccessionNeverShareABall) {
    const std::vector<Ball*> b = w.InPlay({1, 1, 1, 1, 1, 1});
    // No frame runs between the three calls, so each must take its balls out of play before it
    // returns. The balls in play go from 6 to 3 to 0, and the third call finds none.
    w.Spawner().MergeBalls();
    w.Spawner().MergeBalls();
    w.Spawner().MergeBalls();
    ASSERT_EQ(merges.size(), 2u) << "the third found fewer than three balls in play";
    EXPECT_EQ(merges[0], (std::vector<Ball*>{b[0], b[1], b[2]}));
    EXPECT_EQ(merges[1], (std::vector<Ball*>{b[3], b[4], b[5]}));
    EXPECT_TRUE(w.Active().empty());
    ASSERT_TRUE(w.UntilBackInPlay(2));
    EXPECT_EQ(w.Active(), (std::vector<Ball*>{b[0], b[3]}));
    EXPECT_EQ(w.ActiveLevels(), (std::vector<int>{2, 2}));
}

TEST_F(MergeTest, ASurvivorStillJumpingBackIsNotTakenByTheNextMerge) {
    // The merge turns b[0] into a level-2 ball, which makes three of that level with b[3] and
    // b[4]. Only its Merging state keeps the next merge from starting.
    const std::vector<Ball*> b = w.InPlay({1, 1, 1, 2, 2});
    w.Spawner().MergeBalls();
    ASSERT_TRUE(w.UntilBackInPlay(3));
    ASSERT_EQ(b[0]->State(), State::Merging) << "back in play, still on its way to the collector";
    EXPECT_FALSE(mergeable.back()) << "two level-2 balls are free, the third is in the air";
    w.Spawner().MergeBalls();
    EXPECT_EQ(merges.size(), 1u) << "no merge while the survivor flies";

    ASSERT_TRUE(w.Until([&] { return b[0]->State() != State::Merging; }, 60 * 3));
    w.Frames(2); // the spawn queue checks once per frame
    EXPECT_TRUE(mergeable.back());
    w.Spawner().MergeBalls();
    ASSERT_EQ(merges.size(), 2u);
    // The survivor of the first merge rejoined at the end of the balls in play, so b[3] now comes
    // first and survives, while b[0] is given away.
    EXPECT_EQ(merges[1], (std::vector<Ball*>{b[3], b[4], b[0]}));
}

TEST_F(MergeTest, TheFlightRunsToTheMergePointUpgradesTheSurvivorAndDropsItBackIntoTheCollector) {
    const std::vector<Ball*> b = w.InPlay({1, 1, 1});
    engine::GameObject* pool = &BallPool::Instance().gameObject();
    ASSERT_EQ(b[0]->gameObject().Parent(), pool);
    engine::Transform& mergePoint = *CameraManager::Instance().MergePoint();
    int upgraded = 0;
    Subscription<> merged(Ball::OnBallMerged, [&] { ++upgraded; });
    const double start = w.Time().TimeAsDouble();
    w.Spawner().MergeBalls();

    for (Ball* ball : b) {
        // The balls hang under the merge point during the flight, so their local position is their
        // offset from it, which the distance check after the fly-in relies on.
        EXPECT_EQ(&ball->transform().Parent()->gameObject(), &mergePoint.gameObject());
        EXPECT_TRUE(ball->BallRb()->IsKinematic());
        EXPECT_TRUE(ball->m_trailRenderer->Emitting()) << "the fast trail while flying in";
    }
    // Stops 0.05 s into the position punch. The balls are shaking then, so the check allows an
    // offset of up to 0.3 instead of expecting zero.
    w.Seconds(bt_test::kFlyIn + 0.05);
    for (Ball* ball : b)
        EXPECT_LT(glm::length(ball->transform().LocalPosition()), 0.3f) << "at the merge point, shaking";
    EXPECT_EQ(upgraded, 0) << "the position punch comes first";

    ASSERT_TRUE(w.Until([&] { return upgraded == 1; }, 60));
    // Measured on the game clock, with four frames (about 0.07 s) of slack because steps start and
    // end on whole frames.
    EXPECT_NEAR(w.Time().TimeAsDouble() - start, bt_test::kFlyIn + bt_test::kMergePunch, 4.0 / 60);
    EXPECT_EQ(b[0]->BallLevel(), 2);
    // The survivor counts as in play from the upgrade on, before its scale punch and the jump
    // back.
    EXPECT_EQ(w.Active(), (std::vector<Ball*>{b[0]}));
    EXPECT_FALSE(b[0]->m_trailRenderer->Emitting());
    for (Ball* given : {b[1], b[2]}) {
        EXPECT_TRUE(w.InPool(given));
        EXPECT_FALSE(given->gameObject().ActiveSelf());
        EXPECT_EQ(given->gameObject().Parent(), pool);
        EXPECT_EQ(given->BallLevel(), 1);
    }

    // The scale punch, then the jump to the collector's entry; the survivor lands as a physics ball.
    ASSERT_TRUE(w.Until([&] { return b[0]->State() == State::Physics; }, 60 * 2));
    EXPECT_NEAR(w.Time().TimeAsDouble() - start,
                bt_test::kFlyIn + bt_test::kMergePunch + bt_test::kNewBallPunch + bt_test::kFlyOut, 6.0 / 60);
    EXPECT_EQ(b[0]->gameObject().Parent(), pool);
    EXPECT_LT(glm::length(b[0]->transform().Position() - w.TheCollector().Origin()), 0.05f);
    EXPECT_FALSE(b[0]->BallRb()->IsKinematic());
    // The scale punch must end at the configured size; a remainder would leave the ball too large
    // or too small for the rest of its time in play.
    EXPECT_NEAR(b[0]->transform().LocalScale().x, Ball::m_Config().Scale, 1e-4);

    ASSERT_TRUE(w.Until([&] { return b[0]->State() == State::PipePositioning; }, 60 * 3))
        << "falls into the collector";
    EXPECT_TRUE(w.OnPipe(b[0]));
    // Group -1 means that it belongs to no release loop yet, so it waits for the next one like
    // other returning balls.
    EXPECT_EQ(b[0]->GroupId(), -1);
}

TEST_F(MergeTest, AResetDuringTheFlightGivesEveryBallBackToThePool) {
    const std::vector<Ball*> b = w.InPlay({1, 1, 1, 1});
    // Counted with four balls in play. Getting four more back afterwards covers the three in
    // flight as well as the one the merge left alone.
    const size_t free = BallPool::Instance().BallList().size();
    w.Spawner().MergeBalls();
    w.Seconds(0.2);
    GameManager::Instance().ResetGame();
    EXPECT_EQ(BallPool::Instance().BallList().size(), free + 4);
    EXPECT_TRUE(CameraManager::Instance().MergePoint()->gameObject().Children().empty())
        << "nothing left hanging in front of the camera";
    // Gives a flight step that outlived the reset time to show itself: it would switch a ball on
    // again or raise its level.
    w.Seconds(2);
    for (Ball* ball : b) {
        EXPECT_FALSE(ball->gameObject().ActiveSelf());
        EXPECT_EQ(ball->BallLevel(), 1);
    }
}

TEST_F(MergeTest, AStuckBallOnItsWayBackStopsFlyingWhenAMergeTakesIt) {
    const std::vector<Ball*> b = w.InPlay({1, 1, 1});
    // Puts the third ball into a fly-back by hand. It is still in play and of the same level, so
    // the merge picks it, and being last it is one of the two given away.
    b[2]->State(State::Physics);
    b[2]->TweenBackToPipe(w.TheCollector().Origin() + engine::Vec3(3, 0, 0));
    ASSERT_TRUE(b[2]->m_UnstackTween.IsActive());
    w.Spawner().MergeBalls();
    EXPECT_FALSE(b[2]->m_UnstackTween.IsActive());
    w.Seconds(2);
    // A fly-back that ran to its end would have set PipePositioning, so an unchanged Merging state
    // shows that it was stopped and not merely hidden.
    EXPECT_EQ(b[2]->State(), State::Merging) << "the fly-back never queued it (it is pooled)";
    EXPECT_TRUE(w.InPool(b[2]));
}

TEST_F(MergeTest, TheMergeIsSavedAsItStartsSoThatAKillDuringTheFlightKeepsIt) {
    // Reads the stored keys directly, because LoadBallData turns a missing level into 1 and would
    // hide a gap. Here a missing key shows up as -1.
    const auto saved = [] {
        std::vector<int> levels;
        for (int i = 0; i < engine::Prefs::GetInt(PlayerProgress::k_BallCountData); ++i)
            levels.push_back(engine::Prefs::GetInt(PlayerProgress::BallLevelKey(i), -1));
        return levels;
    };
    w.InPlay({1, 2, 1, 1, 3});
    w.Spawner().MergeBalls();
    // Of levels 1, 2, 1, 1, 3 the three 1s merge. The untouched 2 and 3 keep their order and the
    // survivor is stored last, already at level 2 although it has not been upgraded yet.
    EXPECT_EQ(saved(), (std::vector<int>{2, 3, 2})) << "saved with the purchase, before the flight";
    ASSERT_TRUE(w.UntilBackInPlay(3));
    EXPECT_EQ(saved(), (std::vector<int>{2, 3, 2}));
}

TEST(MergeRestartTest, LevelsAfterAMergeSurviveARestart) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "bt_merge_restart";
    // Clears what an earlier run may have left: a failed ASSERT returns before the removal at the
    // end, and old saves would change the balls restored here.
    std::filesystem::remove_all(dir);
    {
        // The first run lives in its own block, so its world and store are destroyed before the
        // second run opens the same directory.
        bt_test::MergeTestWorld w;
        auto opened = engine::PrefsStore::Open(dir);
        ASSERT_TRUE(opened.store) << opened.error;
        w.env.prefs = std::move(opened.store);
        // Prefs gets a plain pointer while env.prefs keeps ownership. The switch comes before
        // InPlay so that the balls and the merge are saved in this directory.
        engine::Prefs::Use(w.env.prefs.get());
        w.InPlay({1, 2, 1, 1, 3});
        w.Spawner().MergeBalls();
        ASSERT_TRUE(w.UntilBackInPlay(3));
    }
    bt_test::MergeTestWorld w;
    auto opened = engine::PrefsStore::Open(dir);
    ASSERT_TRUE(opened.store) << opened.error;
    w.env.prefs = std::move(opened.store);
    engine::Prefs::Use(w.env.prefs.get());
    // Boots without InPlay, so the three balls awaited below can only come from the save.
    w.Boot();
    ASSERT_TRUE(w.Until([&] { return w.Spawner().ActiveBalls.size() == 3; }));
    EXPECT_EQ(w.ActiveLevels(), (std::vector<int>{2, 3, 2}));
    // The order matters: the world goes while its store still exists, then Prefs lets go of the
    // pointer, then the store is destroyed, and only then are its files deleted.
    w.env.world.reset();
    engine::Prefs::Use(nullptr);
    w.env.prefs.reset();
    std::filesystem::remove_all(dir);
}

} // namespace
