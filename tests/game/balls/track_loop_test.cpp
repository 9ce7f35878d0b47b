// Track 1 as it ships, headless on the virtual clock, with a pipe's worth of balls: every ball keeps
// looping (none lost, none stuck for good, none outside the track) and the money grows by exactly
// the sum of the earnings credited, over the full 10 game minutes (about 1 s in an optimised build,
// about 13 s under the sanitizers). `bouncetrack --headless --balls-check` runs the same check.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/PhysicsWorld.h"
#include "game/balls/BallLoopCheck.h"
#include "game/balls/BallSpawner.h"
#include "game/core/LevelManager.h"
#include "tests/game/boot/TrackWorld.h"

namespace {

using namespace CorvaneSDKSlim;

constexpr double kMinutes = 10;

constexpr int kBalls = 20;

BallLoopCheck::Report RunTrack(bt_test::TrackWorld& track, double minutes) {
    BallLoopCheck::SeedSavedBalls(kBalls, 4);
    track.Boot();
    BallLoopCheck check(BallLoopCheck::Limits{});
    check.Begin(kBalls);
    const long long frames = static_cast<long long>(minutes * 60 * track.world->Time().TargetFrameRate());
    for (long long i = 0; i < frames; ++i) {
        track.world->Frame();
        check.Observe();
    }
    return check.Finish();
}

TEST(TrackOneLoop, TwentyBallsKeepLoopingAndTheMoneyMatchesTheEarnings) {
    bt_test::TrackWorld track;
    ASSERT_TRUE(track.Loaded()) << track.Faults();
    const BallLoopCheck::Report report = RunTrack(track, kMinutes);
    std::fputs(report.Text().c_str(), stdout);
    EXPECT_TRUE(report.Ok()) << report.Text();
    EXPECT_EQ(report.balls, kBalls);
    EXPECT_GT(report.earnings, 0);
    EXPECT_EQ(report.moneyAfter - report.moneyBefore, static_cast<int>(report.credited));
    // Each loop sends every ball round once: a ball has been released about as often as loops began.
    EXPECT_GE(report.fewestReleases, report.loops - 1);
    EXPECT_GE(report.loops, static_cast<int>(kMinutes * 60 / 45))
        << "a loop of 20 balls takes well under 45 s";
}

TEST(TrackOneLoop, TheSameRunEndsInTheSameState) {
    std::uint64_t hashes[2] = {0, 0};
    BallLoopCheck::Report reports[2];
    for (int run = 0; run < 2; ++run) {
        bt_test::TrackWorld track;
        ASSERT_TRUE(track.Loaded()) << track.Faults();
        reports[run] = RunTrack(track, 0.5);
        hashes[run] = track.world->GetSystem<engine::PhysicsWorld>()->StateHash();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(reports[0].credited, reports[1].credited);
    EXPECT_EQ(reports[0].touches, reports[1].touches);
}

} // namespace
