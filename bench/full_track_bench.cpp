// One simulated frame of the first track at its fullest: the pipe holds all the balls it has room
// for (levels 1 to 4), every platform is on, the save is a real file. Logic and physics as the
// executable runs them headless, nothing rendered. Reports the time per frame and its share of the
// 16.67 ms budget at 60 fps (goal: 2 % or less), and heap allocations per frame in steady state
// (goal: 0): every malloc of the process, and the shares of operator new, Bullet's allocator and
// SQLite's. When anything is allocated, the stacks it was allocated from are printed on stderr.
// The argument is the number of platforms on: 0 is all of them (eight on the first track); 6 leaves
// out the two beside the pipe exit, for comparison. `loops` counts the ball loops that began while
// the frames were timed: 0 means the loop had stalled and the frames were cheaper than in play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/AllocSites.h"
#include "bench/FullTrack.h"
#include "bench/LibraryAllocs.h"
#include "bench/MallocCounter.h"
#include "tests/support/AllocCounter.h"

namespace {

constexpr double kBudgetUs = 1e6 / 60;

void BM_FullTrackFrame(benchmark::State& state) {
    bt_bench::CountBulletAllocations(true);
    {
        bt_bench::FullTrack track;
        std::string error;
        if (!track.Boot(error, static_cast<int>(state.range(0)))) {
            state.SkipWithError(error.c_str());
            bt_bench::CountBulletAllocations(false);
            return;
        }
        engine::World& world = *track.world;
        const std::size_t before = bt::test::AllocationCount();
        const std::size_t bulletBefore = bt_bench::BulletAllocations();
        const std::size_t sqliteBefore = bt_bench::SqliteAllocations();
        const std::size_t mallocBefore = bt_bench::MallocCount();
        const CorvaneSDKSlim::BallSpawner* spawner = CorvaneSDKSlim::balls::CurrentSpawner();
        const int loopsBefore = spawner->LoopCount();
        std::int64_t frames = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            world.Frame();
            ++frames;
        }
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        const auto perFrame = [&](std::size_t n) {
            return static_cast<double>(n) / static_cast<double>(frames);
        };
        const std::size_t news = bt::test::AllocationCount() - before;
        const std::size_t mallocs = bt_bench::MallocCount() - mallocBefore;
        state.counters["us_per_frame"] = us / static_cast<double>(frames);
        state.counters["budget_pct"] = 100 * us / static_cast<double>(frames) / kBudgetUs;
        state.counters["allocs_per_frame"] = perFrame(news);
        state.counters["bullet_allocs_per_frame"] = perFrame(bt_bench::BulletAllocations() - bulletBefore);
        if (bt_bench::SqliteAllocationsCounted())
            state.counters["sqlite_allocs_per_frame"] =
                perFrame(bt_bench::SqliteAllocations() - sqliteBefore);
        if (bt_bench::MallocCounted())
            state.counters["mallocs_per_frame"] = perFrame(mallocs);
        state.counters["loops"] = spawner->LoopCount() - loopsBefore;
        state.counters["balls"] = track.balls;
        state.counters["platforms"] = track.platforms;
        if (news > 0 || mallocs > 0) {
            // Another minute of play, recorded.
            bt_bench::AllocSites::Start();
            world.Frames(3600);
            const std::size_t seen = bt_bench::AllocSites::Stop();
            std::fprintf(
                stderr,
                "BM_FullTrackFrame: %zu allocations in 3600 frames; the stacks of the first 4096:\n%s", seen,
                bt_bench::AllocSites::Report().c_str());
        }
    }
    bt_bench::CountBulletAllocations(false);
}
BENCHMARK(BM_FullTrackFrame)
    ->ArgName("platforms")
    ->Arg(0)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600);

} // namespace
