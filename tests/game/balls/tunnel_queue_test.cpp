// Balls carried back through the tunnel queue up one behind another: on track 1 as it ships, with
// a pipe's worth of balls looping, no two balls on the pipe path ever overlap once they have left
// its collector end (where a ball that came in right behind another waits for room).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/balls/BallLoopCheck.h"
#include "game/balls/BallSpawner.h"
#include "game/config/GameConfig.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "tests/game/boot/TrackWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// The nearest any two balls on the pipe path come to each other beyond touching (negative: they
// overlap), over the frames run; balls still at the collector end are left out.
struct Watch {
    const BallSpawner& spawner;
    float nearest = 1e9f;
    void Look() {
        const float spacing = GameConfig::Instance()->GamePlay.BallDistanceInPiper;
        const auto& queue = spawner.SpawnedBallsOnPipe;
        for (size_t i = 0; i < queue.size(); ++i)
            for (size_t j = i + 1; j < queue.size(); ++j) {
                const Ball* a = queue[i].Get();
                const Ball* b = queue[j].Get();
                if (!a || !b || !a->OnPipe() || !b->OnPipe() || a->Distance() <= 0 || b->Distance() <= 0)
                    continue;
                const float touching = std::min(spacing, 0.5f * (a->Diameter() + b->Diameter()));
                nearest = std::min(nearest, std::fabs(a->Distance() - b->Distance()) - touching);
            }
    }
};

BallSpawner& QueueSpawner() {
    return *LevelManager::Instance().CurrentLevel->gameObject().GetComponentInChildren<BallSpawner>();
}

TEST(TunnelQueue, APipesWorthOfLoopingBallsNeverOverlapOnThePipe) {
    bt_test::TrackWorld track;
    ASSERT_TRUE(track.Loaded()) << track.Faults();
    BallLoopCheck::SeedSavedBalls(20, 4);
    track.Boot();
    Watch watch{QueueSpawner()};
    for (int frame = 0; frame < 3 * 60 * 60; ++frame) {
        track.world->Frame();
        watch.Look();
    }
    EXPECT_GT(watch.nearest, -0.01f);
}

// Two balls that fall into the collector in the same step both start at its end of the pipe: the
// second waits until the first has moved on by a ball's width, then follows it up.
TEST(TunnelQueue, TwoBallsCollectedTogetherClimbTheTunnelOneBehindTheOther) {
    bt_test::TrackWorld track;
    ASSERT_TRUE(track.Loaded()) << track.Faults();
    BallLoopCheck::SeedSavedBalls(4, 1);
    track.Boot();
    BallSpawner& spawner = QueueSpawner();
    std::vector<Ball*> falling;
    for (int frame = 0; frame < 60 * 60 && falling.size() < 2; ++frame) {
        track.world->Frame();
        falling.clear();
        for (const auto& ref : spawner.ActiveBalls)
            if (Ball* ball = ref.Get(); ball && ball->State() == Ball::eBallState::Physics)
                falling.push_back(ball);
    }
    ASSERT_GE(falling.size(), 2u) << "two balls never fell at once";
    const engine::Vec3 collector = spawner.m_SpawningPoint->transform().Position() + engine::Vec3(0, 0.2f, 0);
    for (size_t i = 0; i < 2; ++i) {
        falling[i]->transform().Position(collector);
        falling[i]->m_Rigidbody->Velocity({0, 0, 0});
    }
    track.world->GetSystem<engine::PhysicsWorld>()->SyncTransforms();
    Watch watch{spawner};
    for (int frame = 0; frame < 5 * 60; ++frame) {
        track.world->Frame();
        watch.Look();
    }
    EXPECT_TRUE(falling[0]->OnPipe() && falling[1]->OnPipe()) << "both were collected";
    EXPECT_GT(watch.nearest, -0.01f) << "they climbed inside one another";
}

} // namespace
