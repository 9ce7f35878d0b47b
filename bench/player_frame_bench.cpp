// The heaviest frame a player reaches, as play makes it, next to the cost of Bullet alone for the
// same bodies.
//
// The game boots as it ships (FullTrack.h) on the save a bought-out first track leaves: the pipe
// full of balls of levels 1 to 4 and every platform at its layout place. Nothing is forced: the
// pipe releases at its own interval and speed, so balls are in flight, on the pipe and flying back
// in the mix play gives. After an untimed game minute, each repetition times kStretches stretches
// of kStretchFrames frames. At the first frame of each stretch two bare Bullet worlds copy the
// physics world (BareBullet.h): one with Bullet's defaults (each object's own friction and
// bounciness, general convex tests), one that combines materials as the game does; after the
// stretch each runs as many steps as the game ran, timed. Re-copying every stretch keeps the bare
// worlds at the game's state: over a longer stretch the copies drift (nothing flies their balls
// back), and a drifting copy gets cheaper as its balls come to rest.
//
// Reported: us_per_frame (mean of the timed frames), p50/p90/max, steps_per_frame, the bare worlds'
// us per frame and the ratio of the game's frame to each (ratio_default, ratio_combined: below 1 is
// cheaper than Bullet alone), x_real_time (game time per frame over its cost), balls in flight (mean
// and most), the narrow-phase pairs by class at the stretches' starts (mean: sphere-box solid and
// trigger, sphere-sphere, others, and the bare world's), and heap calls per frame (every malloc of
// the process when the counter is preloaded, operator new always).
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
#include "bench/MallocCounter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/balls/Ball.h"
#include "tests/support/AllocCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStretchFrames = 60;
constexpr int kStretches = 10;

struct PairClasses {
    double sphereBoxSolid = 0, sphereBoxTrigger = 0, sphereSphere = 0, other = 0;
};

// The broadphase pairs that reach the narrow phase (those with an algorithm), by shape kinds.
PairClasses ClassifyPairs(btDiscreteDynamicsWorld& world) {
    PairClasses out;
    btOverlappingPairCache* cache = world.getBroadphase()->getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        if (!pair.m_algorithm)
            continue;
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const int ta = a->getCollisionShape()->getShapeType(), tb = b->getCollisionShape()->getShapeType();
        const bool trigger =
            (a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        const bool sphereBox = (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE) ||
                               (ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE);
        if (sphereBox)
            (trigger ? out.sphereBoxTrigger : out.sphereBoxSolid) += 1;
        else if (ta == SPHERE_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
            out.sphereSphere += 1;
        else
            out.other += 1;
    }
    return out;
}

double StepBare(bt_bench::BareBullet& bare, std::int64_t steps, float dt) {
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < steps; ++i)
        bare.Step(dt);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The bought-out track after an untimed game minute of play; false (the benchmark skipped) when
// it cannot be had.
bool Boot(benchmark::State& state, bt_bench::FullTrack& track) {
    std::string error;
    if (track.Boot(error, 0, 60))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_PlayerFrame(benchmark::State& state) {
    bt_bench::FullTrack track;
    if (!Boot(state, track))
        return;
    engine::World& world = *track.world;
    auto& physics = *world.GetSystem<engine::PhysicsWorld>();
    btDiscreteDynamicsWorld& bullet = physics.Scene().Bullet();
    const CorvaneSDKSlim::BallSpawner& spawner = *CorvaneSDKSlim::balls::CurrentSpawner();
    const float dt = world.Time().FixedDeltaTime();

    std::vector<double> frameUs;
    double defaultUs = 0, combinedUs = 0, inFlight = 0, barePairs = 0;
    int mostInFlight = 0;
    std::int64_t steps = 0;
    std::size_t mallocs = 0, news = 0;
    PairClasses pairs;
    for (auto _ : state) {
        frameUs.clear();
        defaultUs = combinedUs = inFlight = barePairs = 0;
        mostInFlight = 0;
        steps = 0;
        mallocs = news = 0;
        pairs = {};
        for (int stretch = 0; stretch < kStretches; ++stretch) {
            const PairClasses p = ClassifyPairs(bullet);
            pairs.sphereBoxSolid += p.sphereBoxSolid;
            pairs.sphereBoxTrigger += p.sphereBoxTrigger;
            pairs.sphereSphere += p.sphereSphere;
            pairs.other += p.other;
            bt_bench::BareBullet bareDefault(physics);
            bt_bench::BareBullet bareCombined(physics, true);
            const std::int64_t before = physics.StepCount();
            const std::size_t mallocsBefore = bt_bench::MallocCount();
            const std::size_t newsBefore = bt::test::AllocationCount();
            for (int f = 0; f < kStretchFrames; ++f) {
                const auto start = Clock::now();
                world.Frame();
                frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
                const int flying = bt_bench::InFlight(spawner);
                inFlight += flying;
                mostInFlight = std::max(mostInFlight, flying);
            }
            mallocs += bt_bench::MallocCount() - mallocsBefore;
            news += bt::test::AllocationCount() - newsBefore;
            const std::int64_t ran = physics.StepCount() - before;
            steps += ran;
            bareDefault.Step(dt); // the first step finds the pairs, as the game's world had them
            barePairs += bareDefault.Pairs();
            defaultUs += StepBare(bareDefault, ran - 1, dt);
            bareCombined.Step(dt);
            combinedUs += StepBare(bareCombined, ran - 1, dt);
        }
        double total = 0;
        for (double us : frameUs)
            total += us;
        state.SetIterationTime(total / static_cast<double>(frameUs.size()) * 1e-6);
    }
    const auto frames = static_cast<double>(frameUs.size());
    double total = 0;
    for (double us : frameUs)
        total += us;
    const double usPerFrame = total / frames;
    const double stepsPerFrame = static_cast<double>(steps) / frames;
    // The bare worlds ran one untimed step per stretch.
    const double timedBareSteps = static_cast<double>(steps - kStretches);
    const double defaultPerFrame = timedBareSteps > 0 ? defaultUs / timedBareSteps * stepsPerFrame : 0;
    const double combinedPerFrame = timedBareSteps > 0 ? combinedUs / timedBareSteps * stepsPerFrame : 0;
    state.counters["us_per_frame"] = usPerFrame;
    state.counters["p50_us"] = bt_bench::Percentile(frameUs, 0.5);
    state.counters["p90_us"] = bt_bench::Percentile(frameUs, 0.9);
    state.counters["max_us"] = *std::max_element(frameUs.begin(), frameUs.end());
    state.counters["steps_per_frame"] = stepsPerFrame;
    state.counters["bare_default_us_per_frame"] = defaultPerFrame;
    state.counters["bare_combined_us_per_frame"] = combinedPerFrame;
    state.counters["ratio_default"] = defaultPerFrame > 0 ? usPerFrame / defaultPerFrame : 0;
    state.counters["ratio_combined"] = combinedPerFrame > 0 ? usPerFrame / combinedPerFrame : 0;
    state.counters["x_real_time"] = dt * stepsPerFrame * 1e6 / usPerFrame;
    state.counters["balls"] = track.balls;
    state.counters["in_flight_mean"] = inFlight / frames;
    state.counters["in_flight_most"] = mostInFlight;
    state.counters["pairs_sphere_box_solid"] = pairs.sphereBoxSolid / kStretches;
    state.counters["pairs_sphere_box_trigger"] = pairs.sphereBoxTrigger / kStretches;
    state.counters["pairs_sphere_sphere"] = pairs.sphereSphere / kStretches;
    state.counters["pairs_other"] = pairs.other / kStretches;
    state.counters["bare_pairs"] = barePairs / kStretches;
    if (bt_bench::MallocCounted())
        state.counters["mallocs_per_frame"] = static_cast<double>(mallocs) / frames;
    state.counters["new_per_frame"] = static_cast<double>(news) / frames;
}

BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1)->Repetitions(5);

// Heap calls over five game minutes of the same track after the same untimed minute, every thread
// (mallocs_per_frame when the counter is preloaded, operator new always); the stacks of the first
// of them go to stderr.
void BM_PlayerFrameAllocs(benchmark::State& state) {
    bt_bench::FullTrack track;
    if (!Boot(state, track))
        return;
    engine::World& world = *track.world;
    constexpr int kFrames = 300 * 60;
    std::size_t mallocs = 0, news = 0;
    for (auto _ : state) {
        bt_bench::AllocSites::Start();
        const std::size_t mallocsBefore = bt_bench::MallocCount();
        const std::size_t newsBefore = bt::test::AllocationCount();
        world.Frames(kFrames);
        mallocs = bt_bench::MallocCount() - mallocsBefore;
        news = bt::test::AllocationCount() - newsBefore;
        bt_bench::AllocSites::Stop();
    }
    if (bt_bench::MallocCounted())
        state.counters["mallocs_per_frame"] = static_cast<double>(mallocs) / kFrames;
    state.counters["new_per_frame"] = static_cast<double>(news) / kFrames;
    if (mallocs > 0 || news > 0)
        std::fprintf(stderr, "BM_PlayerFrameAllocs: %zu allocations in %d frames; the stacks:\n%s", mallocs,
                     kFrames, bt_bench::AllocSites::Report(12, 7).c_str());
}

BENCHMARK(BM_PlayerFrameAllocs)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
