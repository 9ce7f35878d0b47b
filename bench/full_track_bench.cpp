// One simulated frame of the first track at its fullest: the pipe holds all the balls it has room
// for (levels 1 to 4), every platform is on, the save is a real file. Logic and physics as the
// executable runs them headless, nothing rendered. Reports the time per frame and its share of the
// 16.67 ms budget at 60 fps (goal: 2 % or less), and heap allocations per frame in steady state
// (goal: 0): through operator new, Bullet's allocator and SQLite's. When operator new is called at
// all, the stacks it was called from are printed on stderr.
// The argument is the number of platforms on: 0 is all of them (eight on the first track); 6 leaves
// out the two beside the pipe exit, for comparison. `loops` counts the ball loops that began while
// the frames were timed: 0 means the loop had stalled and the frames were cheaper than in play.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/AllocSites.h"
#include "bench/FullTrack.h"
#include "tests/support/AllocCounter.h"

namespace {

constexpr double kBudgetUs = 1e6 / 60;

std::size_t g_bulletAllocations = 0;
void* CountingAlloc(size_t size) {
    ++g_bulletAllocations;
    return std::malloc(size);
}
void PlainFree(void* p) {
    std::free(p);
}

// SQLite's allocator, counted. It can only be replaced before SQLite starts, so this runs while the
// program starts up, before any store is opened.
std::atomic<std::size_t> g_sqliteAllocations{0};
sqlite3_mem_methods g_sqliteDefault{};
void* SqliteMalloc(int n) {
    ++g_sqliteAllocations;
    return g_sqliteDefault.xMalloc(n);
}
void* SqliteRealloc(void* p, int n) {
    ++g_sqliteAllocations;
    return g_sqliteDefault.xRealloc(p, n);
}
const bool g_sqliteCounted = [] {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteDefault) != SQLITE_OK)
        return false;
    sqlite3_mem_methods counting = g_sqliteDefault;
    counting.xMalloc = &SqliteMalloc;
    counting.xRealloc = &SqliteRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counting) == SQLITE_OK;
}();

void BM_FullTrackFrame(benchmark::State& state) {
    btAlignedAllocSetCustom(&CountingAlloc, &PlainFree);
    {
        bt_bench::FullTrack track;
        std::string error;
        if (!track.Boot(error, static_cast<int>(state.range(0)))) {
            state.SkipWithError(error.c_str());
            btAlignedAllocSetCustom(nullptr, nullptr);
            return;
        }
        engine::World& world = *track.world;
        const std::size_t before = bt::test::AllocationCount();
        const std::size_t bulletBefore = g_bulletAllocations;
        const std::size_t sqliteBefore = g_sqliteAllocations;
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
        state.counters["us_per_frame"] = us / static_cast<double>(frames);
        state.counters["budget_pct"] = 100 * us / static_cast<double>(frames) / kBudgetUs;
        state.counters["allocs_per_frame"] = perFrame(news);
        state.counters["bullet_allocs_per_frame"] = perFrame(g_bulletAllocations - bulletBefore);
        if (g_sqliteCounted)
            state.counters["sqlite_allocs_per_frame"] = perFrame(g_sqliteAllocations - sqliteBefore);
        state.counters["loops"] = spawner->LoopCount() - loopsBefore;
        state.counters["balls"] = track.balls;
        state.counters["platforms"] = track.platforms;
        if (news > 0) {
            // Another minute of play, recorded.
            bt_bench::AllocSites::Start();
            world.Frames(3600);
            const std::size_t seen = bt_bench::AllocSites::Stop();
            std::fprintf(
                stderr,
                "BM_FullTrackFrame: %zu operator new calls in 3600 frames; the stacks of the first 4096:\n%s",
                seen, bt_bench::AllocSites::Report().c_str());
        }
    }
    btAlignedAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_FullTrackFrame)
    ->ArgName("platforms")
    ->Arg(0)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600);

} // namespace
