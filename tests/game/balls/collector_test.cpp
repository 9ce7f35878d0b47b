// The collector: the pipe path from its tunnel points, taking balls in (once each, never a ball
// under merge), queueing bought and stuck balls, dropping merged ones, and the list emptied by every
// releasing frame; and the helpers around it (detector boxes, the ball-to-ball switch, impulse zones).
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplinePath.h"
#include "game/balls/BallDetector.h"
#include "game/balls/BallIntercollision.h"
#include "game/balls/SpeedDistanceCalculator.h"
#include "game/balls/VelocityCalculator.h"
#include "tests/game/balls/BallTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using State = Ball::eBallState;

struct CollectorTest : ::testing::Test {
    bt_test::BallTestWorld w;

    // Counts entries instead of looking for one, so a ball queued twice gives 2 and fails a test
    // that expects 1.
    size_t OnPipe(const Ball* ball) {
        size_t n = 0;
        for (const auto& b : w.Spawner().SpawnedBallsOnPipe)
            n += b.Get() == ball;
        return n;
    }
    // The same count on the collector's own list. The two lists differ: a releasing frame empties
    // this one, while the queue on the pipe keeps its balls.
    size_t Listed(const Ball* ball) {
        size_t n = 0;
        for (const auto& b : w.TheCollector().m_CollectedBall)
            n += b.Get() == ball;
        return n;
    }
};

TEST_F(CollectorTest, ShapesThePipeFromTheTunnelPointsCollectorEndFirst) {
    w.Boot();
    const engine::SplinePath& pipe = *w.Spawner().SplineComputer;
    ASSERT_EQ(pipe.PointCount(), 3u);
    // The order of the points matters: distance along the pipe starts at 0 at the collector and
    // grows towards the release end, which is the top point at y = 5.
    EXPECT_EQ(pipe.Points().front(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(pipe.Points().back(), engine::Vec3(0, 5, 0));
    EXPECT_EQ(w.TheCollector().Origin(), engine::Vec3(0, 0, 0));
}

TEST_F(CollectorTest, ABallCollectedTwiceBeforeTheNextReleaseIsQueuedOnce) {
    w.Boot();
    // Two balls, because with one the front and the back of the queue would be the same entry and
    // the move to the back could not be seen.
    w.FillPipe(2);
    // Hold the loop in gathering: the level has ended, so no releasing frame clears the list.
    LevelManager::Instance().IsGameEnded = true;
    Ball& ball = *w.Active().front();
    w.TheCollector().onBallDeployed(); // the list as a releasing frame leaves it
    ball.State(State::Physics);        // as if it were back on the track
    engine::Collider& collider = *ball.m_Collider;
    w.TheCollector().OnTriggerEnter(collider);
    w.TheCollector().OnTriggerEnter(collider);
    EXPECT_EQ(Listed(&ball), 1u);
    EXPECT_EQ(OnPipe(&ball), 1u);
    EXPECT_EQ(w.Spawner().SpawnedBallsOnPipe.back().Get(), &ball) << "at the back";
    EXPECT_EQ(ball.State(), State::PipePositioning);
}

TEST_F(CollectorTest, ABallUnderMergeIsIgnored) {
    w.Boot();
    w.FillPipe(2);
    LevelManager::Instance().IsGameEnded = true;
    Ball& ball = *w.Active().front();
    ball.State(State::Merging);
    // The list is compared with its size before the touch, not with 0, because bought balls are
    // already on it.
    const size_t listed = w.TheCollector().m_CollectedBall.size();
    w.TheCollector().OnTriggerEnter(*ball.m_Collider);
    EXPECT_EQ(w.TheCollector().m_CollectedBall.size(), listed);
    EXPECT_EQ(ball.State(), State::Merging);
}

TEST_F(CollectorTest, CollectedBallsFormTheBackOfTheQueueInTheOrderCollected) {
    w.Boot();
    w.FillPipe(3);
    LevelManager::Instance().IsGameEnded = true;
    // A copy of the pointers, so the indexes below keep naming the same balls while the queue is
    // reordered.
    std::vector<Ball*> balls = w.Active();
    w.TheCollector().onBallDeployed(); // a releasing frame empties the list
    // Starting from 0, 1, 2: collecting ball 2 leaves it at the back, then collecting ball 0 moves
    // it behind ball 2, which gives 1, 2, 0. The ball that was not collected ends up in front.
    for (Ball* b : {balls[2], balls[0]}) {
        b->State(State::Physics);
        w.TheCollector().OnTriggerEnter(*b->m_Collider);
    }
    const auto& pipe = w.Spawner().SpawnedBallsOnPipe;
    ASSERT_EQ(pipe.size(), 3u);
    EXPECT_EQ(pipe[0].Get(), balls[1]);
    EXPECT_EQ(pipe[1].Get(), balls[2]);
    EXPECT_EQ(pipe[2].Get(), balls[0]);
}

TEST_F(CollectorTest, MergingBallsLeaveTheList) {
    w.Boot();
    w.FillPipe(3);
    LevelManager::Instance().IsGameEnded = true;
    std::vector<Ball*> balls = w.Active();
    ASSERT_EQ(Listed(balls[1]), 1u) << "bought balls are listed as they enter play";
    // Raised directly, without a merge being played, so the event alone has to take the ball off
    // the list.
    BallSpawner::OnBallMerging.Raise(std::vector<Ball*>{balls[1]});
    EXPECT_EQ(Listed(balls[1]), 0u);
}

TEST_F(CollectorTest, AStuckBallReportedAgainWhileGatheringIsIgnored) {
    w.Boot();
    w.FillPipe(1);
    LevelManager::Instance().IsGameEnded = true;
    Ball& ball = *w.Active().front();
    // The bought ball is already listed, and a listed ball is ignored while gathering. Emptying
    // the list lets the first report below start a flight.
    w.TheCollector().onBallDeployed();
    ball.State(State::Physics);
    Ball::OnBallStacked.Raise(&ball);
    // Keeps the handle of the first flight. A restarted flight would be a different tween, so
    // comparing handles shows whether the running one was left alone.
    const engine::Tween flight = ball.m_UnstackTween;
    EXPECT_TRUE(flight.IsActive());
    Ball::OnBallStacked.Raise(&ball);
    EXPECT_EQ(ball.m_UnstackTween, flight) << "the same flight goes on";
    EXPECT_EQ(Listed(&ball), 1u);
    // In the releasing phase the list is emptied every frame: a report then lists the ball again
    // but lets its flight go on; restarted every frame, it would never land.
    for (int frame = 0; frame < 3; ++frame) {
        w.TheCollector().onBallDeployed();
        Ball::OnBallStacked.Raise(&ball);
        EXPECT_EQ(Listed(&ball), 1u);
        EXPECT_EQ(ball.m_UnstackTween, flight) << "the same flight goes on";
    }
    // Three seconds are enough for any flight, since DurationFor() gives at most 2.
    ASSERT_TRUE(w.Until([&] { return !flight.IsActive(); }, 60 * 3)) << "and it lands";
    // Only Physics is ruled out, because the ball may already have moved on to a later pipe state
    // by the time the landing is noticed.
    EXPECT_NE(ball.State(), State::Physics) << "back on its way into the pipe";
}

TEST_F(CollectorTest, ADetectorStaysOpenWhileABallIsInsideAndSwitchesItsCollidersOnOnceEmpty) {
    w.extraObjects = R"({"name": "Detector", "transform": {"position": [8, 0, 0], "scale": [2, 2, 2]},
        "components": [{"type": "BallDetector"}],
        "children": [{"name": "Part", "components": [{"type": "BoxCollider", "enabled": false}]}]},)";
    w.Boot();
    // A lambda called on the spot, so the reference can be set from several steps. It returns a
    // value, which is why the wait inside uses EXPECT and not ASSERT.
    Ball& ball = [&]() -> Ball& {
        w.FillPipe(1);
        Ball* b = w.Active().front();
        EXPECT_TRUE(w.Until([&] { return b->State() == State::Physics; }, 60 * 30));
        return *b;
    }();
    BallDetector& detector =
        *LevelManager::Instance().CurrentLevel->gameObject().FindDeepChild<BallDetector>("Detector");
    // The collider on the child is the one the detector switches; it starts disabled in the level
    // text. ASSERT protects the index 0 used below.
    ASSERT_EQ(detector.m_Colliders.size(), 1u);
    // With no gravity and no speed the ball stays where it is put, so its position alone decides
    // the answer.
    ball.BallRb()->UseGravity(false);
    ball.transform().Position({8, 0, 0});
    ball.BallRb()->Velocity({0, 0, 0});
    // A frame must run after the ball is moved by hand, so that the detector's check finds it at
    // its new place.
    w.Frames(1);
    EXPECT_TRUE(detector.CheckIfBallInside());
    // Asked twice because the call also switches colliders: the first answer must not close the
    // detector while the ball is still inside.
    EXPECT_TRUE(detector.CheckIfBallInside()) << "and again";
    EXPECT_FALSE(detector.m_Colliders[0]->Enabled());
    ball.transform().Position({8, 3, 0});
    w.Frames(1);
    EXPECT_FALSE(detector.CheckIfBallInside());
    // The call that found the detector empty is what switched the collider on; nothing else ran in
    // between.
    EXPECT_TRUE(detector.m_Colliders[0]->Enabled());
}

TEST_F(CollectorTest, BallsPassThroughEachOtherUnlessIntercollisionIsOn) {
    w.extraObjects = R"({"name": "Intercollision", "components": [{"type": "BallIntercollision"}]},)";
    w.Boot();
    // The pair (6, 6) is the ball layer against itself, and true means that such contacts are
    // ignored.
    EXPECT_TRUE(w.physics.GetIgnoreLayerCollision(6, 6));
    BallIntercollision& toggle =
        *LevelManager::Instance().CurrentLevel->gameObject().FindDeepChild<BallIntercollision>(
            "Intercollision");
    toggle.SetBallIntercollision(true);
    EXPECT_FALSE(w.physics.GetIgnoreLayerCollision(6, 6)) << "at once";
    // The setting now disagrees with the switch made by hand, so the reset must read it again and
    // overrule the toggle.
    w.Vars().IsBallIntercollision = false;
    GameManager::Instance().ResetGame();
    EXPECT_TRUE(w.physics.GetIgnoreLayerCollision(6, 6)) << "and again at every reset";
}

TEST_F(CollectorTest, AnImpulseZonePushesASlowBallOnTheBallLayer) {
    w.extraObjects = R"({"name": "Push", "transform": {"position": [8, 0, 0]},
        "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
                       {"type": "ImpulseBalls", "fields": {"ImpulseForce": 0.05}}]},)";
    w.Boot();
    w.FillPipe(1);
    Ball& ball = *w.Active().front();
    ASSERT_TRUE(w.Until([&] { return ball.State() == State::Physics; }, 60 * 30));
    // No gravity and no speed: the ball starts below the limit of 1 for impulses, and only the
    // zone can set it moving.
    ball.BallRb()->UseGravity(false);
    ball.transform().Position({8, 0, 0});
    ball.BallRb()->Velocity({0, 0, 0});
    w.Frames(3);
    const engine::Vec3 v = ball.BallRb()->Velocity();
    EXPECT_GT(v.x, 0.05f) << "pushed along (1, 1, 0) more than once";
    EXPECT_GT(v.y, 0.05f);
    EXPECT_LE(glm::dot(v, v), 1.0f + 0.05f * 0.05f * 4) << "and no longer once it is fast";
}

TEST(BallFormulas, VelocityToReachATargetAndTheDurationRule) {
    const engine::Vec3 v =
        VelocityCalculator::CalculateVelocity({3, 4, 0}, {0, 0, 0}, 2, engine::Vec3(0, -10, 0));
    // h = (0.6, 0, 0), m = 5: x = 0.6 * 5 / 2; y = 4 / 2 + 10 * 0.5 * 2.
    EXPECT_FLOAT_EQ(v.x, 1.5f);
    // Of the 12, 4 / 2 = 2 covers the height to climb in 2 s and 10 * 0.5 * 2 = 10 makes up for
    // what gravity takes away in that time.
    EXPECT_FLOAT_EQ(v.y, 12);
    EXPECT_FLOAT_EQ(v.z, 0);
    EXPECT_FLOAT_EQ(SpeedDistanceCalculator::GetDurationToReach({0, 0, 0}, {3, 4, 0}, 0.5f), 0.5f);
}

} // namespace
