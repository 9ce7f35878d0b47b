// The busiest earning frame of the full track (FullTrack.h, all platforms on): every ball in play
// earns once every `period` frames (1: every ball in every frame, the worst a track can show; 10:
// staggered, still several times the real rate), each earning popping its "+N" message from the
// pool. After a warm-up of two seconds, in which the pool grows to the number of messages up at
// once, the timed frames report the time per frame, heap allocations per frame (0 is the goal:
// messages come from the pool, their text fits a short string, their tweens are pooled records),
// the messages up at once and the pool's size. The draw calls of the same frames are
// BM_FullTrackDrawCalls with an earning period (draw_calls_bench.cpp).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/AllocSites.h"
#include "bench/EarningStorm.h"
#include "bench/FullTrack.h"
#include "bench/MallocCounter.h"
#include "game/feedback/PoolManager.h"
#include "tests/support/AllocCounter.h"

namespace {

using CorvaneSDKSlim::ePoolType;
using CorvaneSDKSlim::PoolManager;

constexpr int kWarmupFrames = 120;

size_t MessagesUp() {
    return PoolManager::Instance().ActiveObjects[ePoolType::CollectableEarnMessage].size();
}
size_t MessagesMade() {
    return MessagesUp() + PoolManager::Instance().AvailableObjects[ePoolType::CollectableEarnMessage].size();
}

void BM_EarningFrame(benchmark::State& state) {
    bt_bench::FullTrack track;
    std::string error;
    if (!track.Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World& world = *track.world;
    bt_bench::EarningStorm storm(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmupFrames; ++i) {
        storm.Step();
        world.Frame();
    }
    const std::size_t before = bt::test::AllocationCount();
    const std::size_t mallocBefore = bt_bench::MallocCount();
    std::int64_t frames = 0, shown = 0;
    size_t mostUp = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        shown += storm.Step();
        world.Frame();
        mostUp = std::max(mostUp, MessagesUp());
        ++frames;
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const double n = static_cast<double>(frames);
    const std::size_t news = bt::test::AllocationCount() - before;
    state.counters["us_per_frame"] = us / n;
    state.counters["allocs_per_frame"] = static_cast<double>(news) / n;
    if (bt_bench::MallocCounted())
        state.counters["mallocs_per_frame"] = static_cast<double>(bt_bench::MallocCount() - mallocBefore) / n;
    state.counters["messages_per_frame"] = static_cast<double>(shown) / n;
    state.counters["messages_up_max"] = static_cast<double>(mostUp);
    state.counters["messages_made"] = static_cast<double>(MessagesMade());
    if (news > 0) {
        bt_bench::AllocSites::Start();
        for (int i = 0; i < 600; ++i) {
            storm.Step();
            world.Frame();
        }
        const std::size_t seen = bt_bench::AllocSites::Stop();
        std::fprintf(stderr, "BM_EarningFrame: %zu allocations in 600 frames; the stacks:\n%s", seen,
                     bt_bench::AllocSites::Report().c_str());
    }
}
BENCHMARK(BM_EarningFrame)
    ->ArgName("period")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

} // namespace
