// The tween update with 1,000 running tweens of mixed kinds (moves, rotations, punches, getter and
// setter tweens with per-update callbacks), and a frame's worth of tweens started and finished.
// Reports heap allocations per update after warm-up; the goal is 0.
// Measured on the development machine (release build, one thread, shared host: read as ratios):
// about 50 us per update for the 1,000 (50 ns a tween), 0 allocations per update and per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/AllocCounter.h"

namespace {

using engine::Vec3;

struct Scene1000 {
    engine::World world;
    engine::TweenSystem& tweens = world.AddSystem<engine::TweenSystem>();
    std::vector<engine::GameObject*> objects;
    std::vector<float> values = std::vector<float>(1000, 0.0f);

    Scene1000() {
        for (int i = 0; i < 1000; ++i)
            objects.push_back(&world.GetScene().CreateGameObject("Tweened"));
        for (size_t i = 0; i < objects.size(); ++i) {
            engine::Transform& t = objects[i]->transform();
            float* v = &values[i];
            switch (i % 5) {
            case 0:
                tweens.Move(t, Vec3(1, 2, 3), 1).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                tweens.MoveLocal(t, engine::Axis::X, 4, 0.7f).SetLoops(-1).SetEase(engine::Ease::InOutSine);
                break;
            case 2:
                tweens.RotateLocal(t, Vec3(0, 0, 720), 2, engine::RotateMode::Beyond360).SetLoops(-1);
                break;
            case 3:
                tweens.PunchScale(t, Vec3(0.2f), 0.5f, 3, 0.5f).SetLoops(-1);
                break;
            default:
                tweens
                    .To<float>(
                        objects[i], [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .OnUpdate([v](float f) { benchmark::DoNotOptimize(*v + f); });
            }
        }
        world.Frames(30);
    }
};

void BM_TweenUpdate1000Running(benchmark::State& state) {
    Scene1000 s;
    const std::size_t before = bt::test::AllocationCount();
    std::int64_t updates = 0;
    for (auto _ : state) {
        s.tweens.AfterUpdate(); // the tween update alone, at the last frame's delta
        ++updates;
    }
    state.counters["allocs_per_update"] =
        static_cast<double>(bt::test::AllocationCount() - before) / static_cast<double>(updates);
}
BENCHMARK(BM_TweenUpdate1000Running)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame1000RunningPlusShortTweens(benchmark::State& state) {
    Scene1000 s;
    int done = 0;
    auto start = [&] {
        s.tweens.Scale(s.objects[1]->transform(), 1.1f, 0.05f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([&done] { ++done; });
        s.tweens.DelayedCall(0.1f, [&done] { ++done; }).SetIgnoreTimeScale();
    };
    for (int i = 0; i < 30; ++i) {
        start();
        s.world.Frame();
    }
    const std::size_t before = bt::test::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        start();
        s.world.Frame();
        ++frames;
    }
    benchmark::DoNotOptimize(done);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bt::test::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenFrame1000RunningPlusShortTweens)->Unit(benchmark::kMicrosecond);

} // namespace
