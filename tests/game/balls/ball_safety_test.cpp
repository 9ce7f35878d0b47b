// No ball leaves the loop for good, on the shipped tracks: a wall and a platform pushed against it
// leave no corner that holds the balls, and a ball that gets out of the track (over or through a
// wall, through the floor) is flown back like a stuck one instead of falling for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/Collector.h"
#include "game/core/LevelManager.h"
#include "game/storage/PlayerProgress.h"
#include "game/storage/StorageManager.h"
#include "game/storage/StorageManagerBase.h"
#include "game/storage/TransformData.h"
#include "game/track/Platform.h"
#include "tests/game/boot/TrackWorld.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using State = Ball::eBallState;
using engine::Vec3;

BallSpawner& Spawner() {
    return *LevelManager::Instance().CurrentLevel->BallSpawner();
}

Collector& TheCollector() {
    return *LevelManager::Instance().CurrentLevel->Collector();
}

bool Until(bt_test::TrackWorld& track, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        track.world->Frame();
    }
    return done();
}

// Out on the track as a solid body, not flying back.
bool Free(const Ball& ball) {
    return ball.State() == State::Physics && !ball.BallRb()->IsKinematic() && !ball.m_Collider->IsTrigger();
}

// Boots the level, waits for the first ball to be out on the track and solid, then puts it at `at`
// with `velocity`.
Ball* FreeBallAt(bt_test::TrackWorld& track, Vec3 at, Vec3 velocity) {
    track.Boot();
    Ball* ball = nullptr;
    const bool out = Until(
        track,
        [&] {
            ball = Spawner().ActiveBalls.empty() ? nullptr : Spawner().ActiveBalls.front().Get();
            return ball && Free(*ball);
        },
        60 * 60);
    if (!out)
        return nullptr;
    ball->transform().Position(at);
    ball->BallRb()->Velocity(velocity);
    return ball;
}

TEST(BallSafety, ABallOutsideTheTrackIsFlownBackAndLoopsAgain) {
    struct Case {
        const char* where;
        Vec3 at;
        Vec3 velocity;
    };
    const Case cases[] = {
        {"beyond the left wall", {-3.7f, 7, 0}, {-1, 0, 0}},
        {"beyond the right wall", {3.6f, 9, 0}, {0, -2, 0}},
        {"under the floor", {0.5f, -1.2f, 0}, {0, -8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        bt_test::TrackWorld track;
        ASSERT_TRUE(track.Loaded()) << track.Faults();
        Ball* ball = FreeBallAt(track, c.at, c.velocity);
        ASSERT_TRUE(ball);
        track.world->Frame();
        EXPECT_TRUE(ball->BallRb()->IsKinematic()) << "the fly-back starts in the frame it is seen outside";
        ASSERT_TRUE(Until(
            track, [&] { return ball->State() == State::PipePositioning; }, 60 * 3))
            << "the flight takes at most 2 s";
        EXPECT_EQ(ball->GroupId(), -1);
        ASSERT_TRUE(Until(
            track, [&] { return Free(*ball); }, 60 * 60))
            << "released again by the next loop";
        EXPECT_TRUE(TheCollector().IsInsideTrack(ball->transform().Position()));
    }
}

// Track 2 as the simulator left it on seed 5: the second platform (tilted 6 degrees, low end to the
// left) pushed against the left wall right under the pipe exit, the first one to the right of it.
// The corner between the wall and the platform's low end caught every ball released: each rested
// there until the stillness check flew it back, and was released into the corner again, so the
// track earned next to nothing. The wall now keeps platforms more than a ball's width off.
TEST(BallSafety, AWallAndAPlatformLeaveNoCornerToHoldABall) {
    bt_test::TrackWorld track;
    ASSERT_TRUE(track.Loaded()) << track.Faults();
    engine::Prefs::SetInt(std::string(StorageKeys::HighScoreLevel), 2);
    engine::Prefs::SetInt(PlayerProgress::k_PlatformCountData, 2);
    const int levelId = 1;
    engine::Prefs::SetString(StorageManager::PositionKey(levelId, "Platform_Common_00008878"),
                             *TransformData{{0.558f, 10.1f, 0}, {0, 0, -6}}.ToJson());
    engine::Prefs::SetString(StorageManager::PositionKey(levelId, "Platform_Common_00042867"),
                             *TransformData{{-1.3f, 10.371f, 0}, {0, 0, 6}}.ToJson());
    Ball* ball = FreeBallAt(track, {0.5f, 11, 0}, {0, 0, 0});
    ASSERT_TRUE(ball);
    const Level* level = LevelManager::Instance().CurrentLevel.Get();
    ASSERT_EQ(level->gameObject().Name(), "Level 2");
    ASSERT_EQ(LevelManager::Instance().GetLevelId(level), levelId);

    // Drag the second platform into the wall, as far as it goes.
    Platform* platform = level->gameObject().FindDeepChild<Platform>("Platforms/Platform 2");
    ASSERT_TRUE(platform && platform->gameObject().ActiveSelf());
    platform->m_Rigidbody->IsKinematic(false);
    platform->Destination = {-2.6f, 10.371f, 0};
    platform->IsbeingDragged = true;
    track.world->Frames(60 * 4);
    platform->StoppedDragging();
    const float halfWidth = 1.2f * std::cos(glm::radians(6.0f)) + 0.125f * std::sin(glm::radians(6.0f));
    const float gap = platform->transform().Position().x - halfWidth - -3.0f;
    EXPECT_GT(gap, 0.4f) << "more than a ball's width (0.36) between the wall and the platform's low end";

    // A ball put where the simulator found them falls through the gap and on down the track.
    std::vector<Ball*> reported;
    bt_test::Subscription<Ball*> listen(Ball::OnBallStacked, [&](Ball* b) { reported.push_back(b); });
    ball->transform().Position({-2.82f, 10.66f, 0});
    ball->BallRb()->Velocity({0, 0, 0});
    ASSERT_TRUE(Until(
        track, [&] { return ball->State() == State::PipePositioning; }, 60 * 5))
        << "taken in by the collector";
    EXPECT_TRUE(reported.empty()) << "never still for long";
}

TEST(BallSafety, EveryShippedTrackHasBoundsAroundItsWallsAndFloor) {
    bt_test::TrackWorld track;
    ASSERT_TRUE(track.Loaded()) << track.Faults();
    track.Boot();
    const auto& levels = LevelManager::Instance().m_Levels.Entries();
    ASSERT_EQ(levels.size(), 3u);
    for (const auto& [name, ref] : levels) {
        const Level* level = ref.Get();
        ASSERT_TRUE(level) << name;
        SCOPED_TRACE(level->gameObject().Name());
        const Collector& collector = *level->Collector();
        ASSERT_TRUE(collector.HasTrackBounds());
        const BallSpawner& spawner = *level->BallSpawner();
        EXPECT_TRUE(collector.IsInsideTrack(spawner.End()->Position())) << "the pipe exit";
        EXPECT_TRUE(collector.IsInsideTrack(collector.Origin())) << "the collector";
        // A ball resting against a wall or on the floor is inside; one past a wall's middle is out.
        for (const char* part : {"Track/Left Wall", "Track/Right Wall", "Track/Floor"}) {
            const engine::GameObject* wall = level->gameObject().FindDeepChild(part);
            ASSERT_TRUE(wall) << part;
            const Vec3 middle = wall->transform().Position();
            const Vec3 inward = part == std::string("Track/Floor") ? Vec3(0, 0.4f, 0)
                                : middle.x < 0                     ? Vec3(0.4f, 0, 0)
                                                                   : Vec3(-0.4f, 0, 0);
            const Vec3 at = part == std::string("Track/Floor") ? middle : Vec3(middle.x, 6, 0);
            EXPECT_TRUE(collector.IsInsideTrack(at + inward)) << part;
            EXPECT_FALSE(collector.IsInsideTrack(at - inward * 0.1f)) << part;
        }
    }
}

TEST(BallSafetyContent, BoundsThatAreNoBoxAndAStopOnALayerBallsMeetAreRefusedWithTheFile) {
    bt_test::TrackWorld track;
    ASSERT_TRUE(track.Loaded()) << track.Faults();
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "Collector", "components": [{"type": "Collector",
            "fields": {"TrackBoundsMin": [-3, 0, -1], "TrackBoundsMax": [3, 0, 1]}}]}]})",
         "TrackBoundsMin must lie below TrackBoundsMax"},
        {R"({"objects": [{"name": "Stop", "components": [{"type": "BoxCollider"}, {"type": "PlatformStop"}]}]})",
         "a PlatformStop needs a layer of its own"},
        {R"({"objects": [{"name": "Stop", "layer": 7, "components": [{"type": "PlatformStop"}]}]})",
         "a PlatformStop needs a layer of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<engine::json::Error> errors;
        auto original = engine::Template::FromText(c.text, "track.json", track.registry, errors);
        ASSERT_TRUE(original);
        engine::World world;
        world.AddSystem<engine::PhysicsWorld>(world);
        original->Instantiate(world.GetScene(), nullptr, &errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "track.json");
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].What();
    }
}

} // namespace
