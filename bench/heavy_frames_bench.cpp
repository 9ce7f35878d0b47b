// The heaviest frames a player can make, each next to the cost of Bullet alone for the same bodies.
//
// Every scenario boots the shipped game on a save that fills the track's pipe (FullTrack.h), then
// has the pipe let its balls go one per frame (release interval and delays 0, the pipe moving a
// ball's spacing per frame), so the whole pipe is out on the track before the first ball comes
// back; the timed frames are those in which every ball of the pipe is a free body in flight.
// - pipe_in_flight: the first track, all eight platforms at their layout places.
// - max_speed: the same at the time scale a held speed-up reaches (MaxSpeed: more fixed steps per
//   frame).
// - heap: the first track's eight platforms all where a new platform pops up (the spawn point), as
//   an idle player who never drags one leaves them.
// - track3: the third track, its twelve platforms at their layout places.
//
// At the first frame of each timed stretch a bare Bullet world copies the physics world
// (BareBullet.h); after the stretch it runs as many steps as the game ran, timed. Reported per
// repetition: us_per_frame (mean of the timed frames; also the Time column), p50/p90/max of the
// frames, bare_us_per_step, steps_per_frame, bare_us_per_frame (the bare step times the steps per
// frame) and the ratio of the two; x_real_time (game time per frame over its cost); heap
// allocations per frame of the timed frames: every malloc of the process (mallocs_per_frame, 0 is
// the goal), of which operator new, Bullet and SQLite, and the mallocs per frame of an untimed first
// stretch after the boot (warmup_mallocs_per_frame: pools and arrays growing to their peak); pairs and
// manifolds of both worlds at the start of the stretch. Run with --benchmark_repetitions or use the
// registered 5 for median and spread. When anything was allocated, the stacks of another stretch's
// allocations go to stderr.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/AllocSites.h"
#include "bench/BareBullet.h"
#include "bench/FrameStats.h"
#include "bench/FullTrack.h"
#include "bench/LibraryAllocs.h"
#include "bench/MallocCounter.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/balls/Ball.h"
#include "tests/support/AllocCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Scenario {
    int level = 1;
    bool heaped = false;
    bool maxSpeed = false;
};

// Frames timed per repetition, at most, and the longest stretch without one.
constexpr int kFramesWanted = 600;
constexpr int kSearchFrames = 60 * 300;

// Its own function so that a profile can tell the timed frames from the others.
[[gnu::noinline]] void TimedFrame(engine::World& world) {
    world.Frame();
}

struct Allocations {
    std::size_t mallocs = 0, news = 0, bullet = 0, sqlite = 0;
    static Allocations Now() {
        return {bt_bench::MallocCount(), bt::test::AllocationCount(), bt_bench::BulletAllocations(),
                bt_bench::SqliteAllocations()};
    }
    Allocations operator-(const Allocations& o) const {
        return {mallocs - o.mallocs, news - o.news, bullet - o.bullet, sqlite - o.sqlite};
    }
    Allocations& operator+=(const Allocations& o) {
        mallocs += o.mallocs;
        news += o.news;
        bullet += o.bullet;
        sqlite += o.sqlite;
        return *this;
    }
};

struct Stretches {
    std::vector<double> frameUs;
    double bareUs = 0;
    std::int64_t steps = 0;
    Allocations allocations;
    int pairs = 0, manifolds = 0, barePairs = 0, bareManifolds = 0;
};

// Runs the world until every ball is in flight, then times frames while they all are; a bare copy
// taken at the first of them then runs the same steps. Repeats until `wanted` frames are timed.
bool Measure(engine::World& world, const CorvaneSDKSlim::BallSpawner& spawner, int balls, int wanted,
             Stretches& out, bool recordSites) {
    auto& physics = *world.GetSystem<engine::PhysicsWorld>();
    btDiscreteDynamicsWorld& bullet = physics.Scene().Bullet();
    const float dt = world.Time().FixedDeltaTime();
    out.frameUs.reserve(static_cast<std::size_t>(wanted) + 256);
    int searched = 0;
    while (static_cast<int>(out.frameUs.size()) < wanted) {
        while (bt_bench::InFlight(spawner) < balls && searched < kSearchFrames) {
            world.Frame();
            ++searched;
        }
        if (searched >= kSearchFrames)
            return false;
        auto bare = std::make_unique<bt_bench::BareBullet>(physics);
        if (out.pairs == 0) {
            out.pairs = bullet.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
            out.manifolds = bullet.getDispatcher()->getNumManifolds();
        }
        const std::int64_t steps = physics.StepCount();
        if (recordSites)
            bt_bench::AllocSites::Start();
        const Allocations before = Allocations::Now();
        while (bt_bench::InFlight(spawner) == balls) {
            const auto start = Clock::now();
            TimedFrame(world);
            out.frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        out.allocations += Allocations::Now() - before;
        if (recordSites)
            bt_bench::AllocSites::Stop();
        const std::int64_t stretchSteps = physics.StepCount() - steps;
        out.steps += stretchSteps;
        // Bare: the same number of steps from the same start.
        const auto start = Clock::now();
        for (std::int64_t i = 0; i < stretchSteps; ++i) {
            bare->Step(dt);
            if (i == 0 && out.barePairs == 0) {
                out.barePairs = bare->Pairs();
                out.bareManifolds = bare->Manifolds();
            }
        }
        out.bareUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (recordSites)
            break;
    }
    return true;
}

void BM_HeavyFrame(benchmark::State& state, const char* name, Scenario scenario) {
    bt_bench::CountBulletAllocations(true);
    {
        bt_bench::FullTrack track;
        track.level = scenario.level;
        track.heaped = scenario.heaped;
        std::string error;
        if (!track.Boot(error, 0, 2)) {
            state.SkipWithError(error.c_str());
            bt_bench::CountBulletAllocations(false);
            return;
        }
        engine::World& world = *track.world;
        auto& vars = CorvaneSDKSlim::balls::GamePlay();
        vars.BallReleaseIntervalRange = {0, 0};
        vars.DelayInterval = 0;
        vars.BallMoveInPipeReleaseRange = {60, 60};
        vars.BallMoveInPipe = 60;
        if (scenario.maxSpeed)
            world.Time().TimeScale(vars.MaxSpeed);
        const CorvaneSDKSlim::BallSpawner& spawner = *CorvaneSDKSlim::balls::CurrentSpawner();

        // One stretch untimed first: the first loop after the boot is when the pools grow to the
        // effects in flight at once and Bullet's arrays to their peak; steady state comes after.
        Stretches warm;
        bool ok = Measure(world, spawner, track.balls, 1, warm, false);
        Stretches s;
        for (auto _ : state) {
            ok = Measure(world, spawner, track.balls, kFramesWanted, s, false);
            const double total = [&] {
                double t = 0;
                for (double us : s.frameUs)
                    t += us;
                return t;
            }();
            state.SetIterationTime(s.frameUs.empty() ? 0
                                                     : total / static_cast<double>(s.frameUs.size()) * 1e-6);
        }
        if (!ok || s.frameUs.empty()) {
            state.SkipWithError("the pipe's balls were never all in flight at once");
            bt_bench::CountBulletAllocations(false);
            return;
        }
        const auto frames = static_cast<double>(s.frameUs.size());
        double total = 0;
        for (double us : s.frameUs)
            total += us;
        const double usPerFrame = total / frames;
        const double stepsPerFrame = static_cast<double>(s.steps) / frames;
        const double bareStep = s.steps > 0 ? s.bareUs / static_cast<double>(s.steps) : 0;
        const double gameSecondsPerFrame = world.Time().FixedDeltaTime() * stepsPerFrame;
        state.counters["us_per_frame"] = usPerFrame;
        state.counters["p50_us"] = bt_bench::Percentile(s.frameUs, 0.5);
        state.counters["p90_us"] = bt_bench::Percentile(s.frameUs, 0.9);
        state.counters["max_us"] = *std::max_element(s.frameUs.begin(), s.frameUs.end());
        state.counters["steps_per_frame"] = stepsPerFrame;
        state.counters["bare_us_per_step"] = bareStep;
        state.counters["bare_us_per_frame"] = bareStep * stepsPerFrame;
        state.counters["ratio"] = bareStep > 0 ? usPerFrame / (bareStep * stepsPerFrame) : 0;
        state.counters["x_real_time"] = gameSecondsPerFrame * 1e6 / usPerFrame;
        state.counters["frames"] = frames;
        state.counters["balls"] = track.balls;
        state.counters["platforms"] = track.platforms;
        if (bt_bench::MallocCounted()) {
            state.counters["mallocs_per_frame"] = static_cast<double>(s.allocations.mallocs) / frames;
            state.counters["warmup_mallocs_per_frame"] = warm.frameUs.empty()
                                                             ? 0
                                                             : static_cast<double>(warm.allocations.mallocs) /
                                                                   static_cast<double>(warm.frameUs.size());
        }
        state.counters["new_per_frame"] = static_cast<double>(s.allocations.news) / frames;
        state.counters["bullet_allocs_per_frame"] = static_cast<double>(s.allocations.bullet) / frames;
        if (bt_bench::SqliteAllocationsCounted())
            state.counters["sqlite_allocs_per_frame"] = static_cast<double>(s.allocations.sqlite) / frames;
        state.counters["pairs"] = s.pairs;
        state.counters["manifolds"] = s.manifolds;
        state.counters["bare_pairs"] = s.barePairs;
        state.counters["bare_manifolds"] = s.bareManifolds;
        if (s.allocations.mallocs > 0 || s.allocations.news > 0) {
            Stretches more;
            Measure(world, spawner, track.balls, 1, more, true);
            std::fprintf(
                stderr, "%s: %zu allocations in %zu frames in flight; the stacks of the first 4096:\n%s",
                name, more.allocations.mallocs, more.frameUs.size(), bt_bench::AllocSites::Report().c_str());
        }
    }
    bt_bench::CountBulletAllocations(false);
}

void Register(const char* name, Scenario scenario) {
    benchmark::RegisterBenchmark(name, BM_HeavyFrame, name, scenario)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5);
}

const bool g_registered = [] {
    Register("BM_HeavyFrame/pipe_in_flight", {1, false, false});
    Register("BM_HeavyFrame/max_speed", {1, false, true});
    Register("BM_HeavyFrame/heap", {1, true, false});
    Register("BM_HeavyFrame/track3", {3, false, false});
    return true;
}();

} // namespace
