// The engine's frame loop with 1,000 objects, each with a component that does a little work in
// Update, FixedUpdate and LateUpdate. Reports heap allocations per frame after warm-up.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/World.h"
#include "tests/support/AllocCounter.h"

namespace {

class Mover final : public engine::Component {
    BT_COMPONENT(Mover)
public:
    float speed = 1;
    void FixedUpdate() override { speed += 0.001f; }
    void Update() override {
        auto p = transform().LocalPosition();
        p.x += speed * GetWorld().Time().DeltaTime();
        transform().LocalPosition(p);
    }
    void LateUpdate() override { speed *= 0.999f; }
};

void BM_FrameLoop1000Objects(benchmark::State& state) {
    engine::World world;
    auto& root = world.GetScene().CreateGameObject("Root");
    for (int i = 0; i < 1000; ++i)
        world.GetScene().CreateGameObject("Object " + std::to_string(i), &root).AddComponent<Mover>();
    world.Frames(60);
    const std::size_t before = bt::test::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bt::test::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameLoop1000Objects)->Unit(benchmark::kMicrosecond);

} // namespace
