// One ball: its value text and look per level, pipe moves and release, earning at money triggers
// with the unscaled delay, the stillness timer and the fly-back, the impulse gate and the
// PlatformBlocker zone.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Contrast.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "tests/game/balls/BallTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using State = Ball::eBallState;

// A money trigger across the fall line, 1.5 below the release end.
constexpr const char* kMoneyTrigger =
    R"({"name": "Money Trigger", "layer": 7, "transform": {"position": [0.5, 3.5, 0]},
    "components": [{"type": "BoxCollider", "fields": {"size": [3, 0.4, 2], "isTrigger": true}}]},)";
// A shelf the ball lands on and stays on; far enough from the origin for a long fly-back.
constexpr const char* kShelf = R"({"name": "Shelf", "transform": {"position": [0.5, 1, 0]},
    "components": [{"type": "BoxCollider", "fields": {"size": [6, 0.5, 2]}}]},)";

// The fixture hands each test its own world. Settings in Vars() and extraObjects are written
// before Boot(), and ReleaseOne() needs a booted world because it buys a ball and runs frames.
struct BallTest : ::testing::Test {
    bt_test::BallTestWorld w;

    // The first ball bought, once it has been released from the pipe.
    Ball& ReleaseOne() {
        w.FillPipe(1);
        Ball* ball = w.Active().front();
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value. If the wait runs out, the failure is recorded and the caller still gets the ball,
        // in whatever state it is.
        EXPECT_TRUE(w.Until([&] { return ball->State() == State::Physics; }, 60 * 30));
        return *ball;
    }
    int Coins() { return w.Storage().CoinsAmount(); }
};

TEST_F(BallTest, ShowsTwoToThePowerOfItsLevel) {
    w.Boot();
    w.FillPipe(1);
    Ball& ball = *w.Active().front();
    // Level 5 gives 2^5 = 32 and level 10 gives 1024. Level 0 shows "2" like level 1, not 2^0 = 1.
    const std::pair<int, const char*> rows[] = {{1, "2"},  {2, "4"},     {3, "8"},
                                                {5, "32"}, {10, "1024"}, {0, "2"}};
    for (const auto& [level, text] : rows) {
        ball.BallLevel(level);
        EXPECT_EQ(ball.m_ValueText->Text(), text) << "level " << level;
    }
}

TEST_F(BallTest, LooksFollowTheLevelAndTheFastTrailTakesTheSurfaceColour) {
    w.Boot();
    w.FillPipe(1);
    Ball& ball = *w.Active().front();
    // Level 9 has no material of its own and must take L4, the same as level 4.
    const std::pair<int, const char*> rows[] = {
        {1, "materials/L1"}, {2, "materials/L2"}, {4, "materials/L4"}, {9, "materials/L4"}};
    for (const auto& [level, material] : rows) {
        ball.BallLevel(level);
        // The tests above read the text straight after BallLevel(); the material and trail are
        // read only after this separate call.
        ball.UpdateBallColor();
        const auto& shared = ball.m_MeshRenderer->SharedMaterial();
        // ASSERT, because the lines below dereference the material.
        ASSERT_TRUE(shared);
        EXPECT_EQ(shared->Name(), material) << "level " << level << (level == 9 ? " (beyond the list)" : "");
        // Each colour key is compared, so a gradient that drifts to another colour along the trail
        // fails.
        for (const auto& key : ball.m_trailRenderer->ColorGradient().ColorKeys())
            EXPECT_EQ(key.color, shared->BaseColor());
        const engine::TextStyle& number = ball.m_ValueText->Style();
        // The ratio is tested instead of fixed colours, so number and outline may change with the
        // material as long as they stay at least 4.5 to 1 apart.
        EXPECT_GE(engine::ContrastRatio(number.color, number.outlineColor), 4.5f)
            << "the number's outline is the opposite shade";
    }
}

TEST_F(BallTest, EarnsByLevelWithHigherLevelsEarningTheLastEntry) {
    w.Boot();
    w.FillPipe(1);
    Ball& ball = *w.Active().front();
    // Level 5 pays 4, the same as level 3: past the end of the amounts the last one goes on being
    // paid.
    const std::pair<int, int> rows[] = {{1, 1}, {2, 2}, {3, 4}, {5, 4}};
    for (const auto& [level, amount] : rows) {
        ball.BallLevel(level);
        // Read again for each row, since the rows add to one balance: by the third row it is
        // already 1 + 2 = 3 higher.
        const int before = Coins();
        ball.EarnMoney({0, 0, 0});
        // The credit arrives 0.1 s after EarnMoney(), so the balance is read only once that delay
        // has passed.
        w.Seconds(0.2);
        EXPECT_EQ(Coins() - before, amount) << "level " << level;
    }
}

TEST_F(BallTest, EarningsStopAtTheMostASaveHolds) {
    w.Boot();
    w.FillPipe(1);
    Ball& ball = *w.Active().front();
    ball.BallLevel(3);
    // There is room for just 1 more coin while a level 3 ball pays 4. The plain sum would be 3
    // past the largest int, so the balance must stop at the limit.
    w.Storage().CoinsAmount(std::numeric_limits<int>::max() - 1);
    ball.EarnMoney({0, 0, 0});
    w.Seconds(0.2);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max()) << "not wrapped round to a debt";
}

TEST_F(BallTest, AnEarningIsCreditedOneTenthOfARealSecondLaterWhateverTheTimeScale) {
    w.Boot();
    w.FillPipe(1);
    Ball& ball = *w.Active().front();
    std::vector<float> earned;
    // Declared after the vector it captures, so it is destroyed first and its reference stays
    // valid for its whole life.
    bt_test::Subscription<float> listen(Ball::OnBallEarn, [&](float v) { earned.push_back(v); });
    // Scale 3 tells the two clocks apart: 5 frames are then 0.25 s of game time, so a delay
    // counted in scaled time would already have paid at the first check.
    for (float scale : {1.0f, 3.0f}) {
        w.Time().TimeScale(scale);
        earned.clear();
        const int before = Coins();
        ball.EarnMoney({0, 0, 0});
        w.Frames(5); // 0.083 s
        EXPECT_EQ(Coins(), before) << "time scale " << scale;
        EXPECT_TRUE(earned.empty());
        w.Frames(2); // 0.117 s
        EXPECT_EQ(Coins(), before + 1) << "time scale " << scale;
        EXPECT_EQ(earned, (std::vector<float>{1}));
    }
}

TEST_F(BallTest, AResetWithinTheDelayLosesTheEarning) {
    w.Boot();
    w.FillPipe(1);
    Ball& ball = *w.Active().front();
    int raised = 0;
    bt_test::Subscription<float> listen(Ball::OnBallEarn, [&](float) { ++raised; });
    const int before = Coins();
    ball.EarnMoney({0, 0, 0});
    w.Frames(3);
    // Three frames are 0.05 s, so the earning is still pending here. The wait that follows is far
    // longer than the delay, so a credit that survived the reset would show up in both checks.
    GameManager::Instance().ResetGame();
    w.Seconds(0.5);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(raised, 0);
}

TEST_F(BallTest, PassingAMoneyTriggerEarnsOnceThroughTheStorage) {
    w.extraObjects = kMoneyTrigger;
    w.Boot();
    int touches = 0;
    float credited = 0;
    bt_test::Subscription<> touch(Ball::OnBallCollided, [&] { ++touches; });
    bt_test::Subscription<float> earn(Ball::OnBallEarn, [&](float v) { credited += v; });
    // Read before the release, because the ball meets the trigger on its way down.
    const int before = Coins();
    Ball& ball = ReleaseOne();
    // Waiting until the collector has the ball covers the whole fall, so a second touch of the
    // trigger would be counted too.
    ASSERT_TRUE(w.Until([&] { return ball.State() == State::PipePositioning; }, 60 * 10)) << "collected";
    w.Seconds(0.2);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(Coins(), before + 1);
}

TEST_F(BallTest, AReleasedBallIsATriggerUntilItLeavesThePlatformBlockerZone) {
    w.Boot();
    Ball& ball = ReleaseOne();
    EXPECT_TRUE(ball.m_Collider->IsTrigger()) << "inside the zone around the release end";
    EXPECT_TRUE(ball.m_Collider->Enabled());
    EXPECT_FALSE(ball.BallRb()->IsKinematic());
    ASSERT_TRUE(w.Until([&] { return ball.transform().Position().y < 4.3f; }, 120));
    // Extra frames after crossing the height, so that leaving the zone has taken effect on the
    // collider before it is read.
    w.Frames(2);
    EXPECT_FALSE(ball.m_Collider->IsTrigger()) << "solid once out of the zone";
}

TEST_F(BallTest, TheReleaseImpulseFollowsTheForwardOfThePipeEnd) {
    w.Vars().InitialReleaseForce = 2;
    w.Boot();
    Ball& ball = ReleaseOne();
    // Only x and z are checked: gravity may already have changed y by the time the ball is seen in
    // Physics.
    const engine::Vec3 v = ball.BallRb()->Velocity();
    EXPECT_NEAR(v.x, 2, 1e-4) << "mass 1, impulse 2 along +X";
    EXPECT_NEAR(v.z, 0, 1e-4);
}

TEST_F(BallTest, SetReleaseOnlyLaunchesABallRestingAtItsSlot) {
    w.Boot(false);
    GameManager::Instance().StartGame();
    LevelManager::Instance().IsGameEnded = true; // the spawner holds still; the ball is driven here
    w.Spawner().onAddBall();
    w.Frames(2);
    Ball& ball = *w.Active().front();
    // The second argument governs how far a call moves the ball: with 1 it stays short of the slot
    // at 5, which is the case SetRelease() must refuse.
    ball.SetDistance(5, 1);
    ASSERT_EQ(ball.State(), State::PipePositioning);
    ball.SetRelease();
    EXPECT_EQ(ball.State(), State::PipePositioning) << "still moving to its slot";
    EXPECT_TRUE(ball.BallRb()->IsKinematic());

    // On a released ball MoveInQueue() sets the distance back to 0. Doing so to a queued ball
    // would throw it back to the start of the pipe.
    const float before = ball.Distance();
    ball.MoveInQueue();
    EXPECT_EQ(ball.Distance(), before) << "already queued: nothing changes";

    ASSERT_TRUE(w.Until([&] {
        ball.SetDistance(5, 60);
        return ball.State() == State::ReleaseReady;
    }));
    // Exact equality, because the move has to end on the slot and not step past it.
    EXPECT_EQ(ball.Distance(), 5);
    ball.SetRelease();
    EXPECT_EQ(ball.State(), State::Physics);
}

TEST_F(BallTest, MoveInQueueTakesAReleasedBallOutOfItsLoop) {
    w.Boot();
    Ball& ball = ReleaseOne();
    // A value other than -1, so that clearing the group can be seen.
    ball.GroupId(4);
    ball.MoveInQueue();
    EXPECT_EQ(ball.State(), State::PipePositioning);
    EXPECT_EQ(ball.GroupId(), -1);
    EXPECT_EQ(ball.Distance(), 0);
    EXPECT_TRUE(ball.BallRb()->IsKinematic());
    EXPECT_FALSE(ball.m_Collider->Enabled());
    // The trigger flag is set again while the collider is off, which matches the state a ball
    // needs at its next release: a trigger until it leaves the blocker zone.
    EXPECT_TRUE(ball.m_Collider->IsTrigger());
}

TEST_F(BallTest, ImpulsePushesOnlyASlowBall) {
    w.Boot();
    Ball& ball = ReleaseOne();
    // Without gravity the upward speed can come only from the impulse.
    ball.BallRb()->UseGravity(false);
    struct Row {
        float speed;
        bool pushed;
    };
    // The limit of 1 is inclusive: 1.0 is pushed and 1.1 is not. Setting the velocity at the start
    // of each row also wipes out the push of the row before.
    for (const Row& row : {Row{0.9f, true}, Row{1.1f, false}, Row{1.0f, true}}) {
        ball.BallRb()->Velocity({row.speed, 0, 0});
        ball.ImpulseBall({0, 1, 0}, 0.5f);
        const float vy = ball.BallRb()->Velocity().y;
        EXPECT_NEAR(vy, row.pushed ? 0.5f : 0.0f, 1e-5) << "speed " << row.speed;
    }
}

TEST(UnstackTween, FlightTimeIsDistanceOverSpeedWithinAThirdOfASecondAndTwoSeconds) {
    UnstackTweenConfig config;
    config.JumpbackDuration = 4;
    // JumpbackDuration acts as a speed here: 10 / 4 = 2.5 is cut to 2, 0.5 / 4 = 0.125 is raised
    // to 0.35, and 4 / 4 = 1 passes unchanged.
    const std::pair<float, float> rows[] = {{10, 2}, {0.5f, 0.35f}, {4, 1}, {0, 0.35f}};
    for (const auto& [distance, seconds] : rows)
        EXPECT_FLOAT_EQ(config.DurationFor(distance), seconds) << "distance " << distance;
    // A speed of 0 cannot be divided by, so this case has a result of its own.
    config.JumpbackDuration = 0;
    EXPECT_FLOAT_EQ(config.DurationFor(3), 2) << "no speed: the longest flight";
}

TEST_F(BallTest, AStillBallReportsItselfAfterTwoRealSecondsAndIsFlownBack) {
    w.extraObjects = kShelf;
    w.Vars().InitialReleaseForce = 0; // straight down onto the shelf, where it stops
    w.Boot();
    std::vector<double> reports;
    bt_test::Subscription<Ball*> listen(Ball::OnBallStacked,
                                        [&](Ball*) { reports.push_back(w.Time().UnscaledTimeAsDouble()); });
    w.Time().TimeScale(2);
    Ball& ball = ReleaseOne();
    // Resting on the shelf, the timer runs on real time at any time scale.
    ASSERT_TRUE(w.Until([&] { return ball.m_CheckerTimer > 0.5f; }, 600)) << "landed";
    // The timer holds how long the ball has been still, so subtracting it from the present time
    // gives the moment it came to rest, without having to catch that frame.
    const double stillSince = w.Time().UnscaledTimeAsDouble() - ball.m_CheckerTimer;
    ASSERT_TRUE(w.Until([&] { return !reports.empty(); }, 600));
    EXPECT_NEAR(reports.front() - stillSince, 2, 2.0 / 60);

    // The collector queued it at once and flies it to the tunnel entry.
    const engine::Vec3 from = ball.transform().Position();
    // The expected time is worked out from where the ball was reported, with the same
    // DurationFor() the flight uses, so its lower and upper limits apply here as well.
    const float expected = w.Vars().UnstackTween.DurationFor(glm::length(w.TheCollector().Origin() - from));
    const double start = w.Time().UnscaledTimeAsDouble();
    EXPECT_EQ(w.Spawner().SpawnedBallsOnPipe.back().Get(), &ball);
    EXPECT_TRUE(ball.BallRb()->IsKinematic());
    ASSERT_TRUE(w.Until([&] { return ball.State() == State::PipePositioning; }, 600));
    // Scaled time: the fly-back is a game-time tween, so a time scale of 2 halves its real length.
    EXPECT_NEAR((w.Time().UnscaledTimeAsDouble() - start) * 2, expected, 3.0 / 60);
    EXPECT_NEAR(glm::length(ball.transform().Position() - w.TheCollector().Origin()), 0, 1e-3);
    EXPECT_EQ(ball.GroupId(), -1);
    EXPECT_FLOAT_EQ(ball.transform().LocalScale().x, Ball::m_Config().Scale);
}

TEST_F(BallTest, MovingFasterThanTheThresholdOnceRestartsTheStillnessTimer) {
    w.extraObjects = kShelf;
    w.Vars().InitialReleaseForce = 0;
    w.Boot();
    Ball& ball = ReleaseOne();
    // The timer must be well above 0 first, or the reset could not be told from a timer that never
    // ran.
    ASSERT_TRUE(w.Until([&] { return ball.m_CheckerTimer > 1; }, 600));
    ball.BallRb()->Velocity({2, 0, 0});
    w.Frames(1);
    EXPECT_EQ(ball.m_CheckerTimer, 0);
}

} // namespace
