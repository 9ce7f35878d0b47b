// One physics step of a track: 12 tilted kinematic platforms (each a solid box with a money
// trigger above it) in a walled shaft, a collector trigger at the bottom that sends balls back to
// the top, and 30, 100 or 300 balls of radius 0.25 bouncing through, ball-ball contacts on.
// Reports the time per step and, after warm-up, heap allocations per step: ours (operator new) and
// Bullet's (its own allocator hook).
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "tests/support/AllocCounter.h"

namespace {

using engine::Vec3;

std::size_t g_bulletAllocations = 0;
void* CountingAlloc(size_t size) {
    ++g_bulletAllocations;
    return std::malloc(size);
}
void PlainFree(void* p) {
    std::free(p);
}

class Recycler final : public engine::Component {
    BT_COMPONENT(Recycler)
public:
    void OnTriggerEnter(engine::Collider& other) override {
        engine::Transform& t = other.transform();
        const Vec3 p = t.Position();
        t.Position({p.x * 0.5f, 16.5f, p.z});
    }
};

engine::GameObject& Box(engine::World& world, const std::string& name, Vec3 at, Vec3 size, bool trigger,
                        engine::GameObject* parent = nullptr) {
    auto& go = world.GetScene().CreateGameObject(name, parent);
    go.transform().Position(at);
    auto* c = go.AddComponent<engine::BoxCollider>();
    c->Size(size);
    c->IsTrigger(trigger);
    return go;
}

void BuildTrack(engine::World& world, int balls) {
    Box(world, "Collector", {0, -1, 0}, {8, 1, 3}, true).AddComponent<Recycler>();
    Box(world, "Left Wall", {-3.1f, 8, 0}, {0.2f, 20, 3}, false);
    Box(world, "Right Wall", {3.1f, 8, 0}, {0.2f, 20, 3}, false);
    Box(world, "Back Wall", {0, 8, 1.1f}, {6.4f, 20, 0.2f}, false);
    Box(world, "Front Wall", {0, 8, -1.1f}, {6.4f, 20, 0.2f}, false);
    for (int i = 0; i < 12; ++i) {
        auto& platform = Box(world, "Platform " + std::to_string(i), {i % 2 ? 0.9f : -0.9f, 1 + 1.2f * i, 0},
                             {4, 0.2f, 2}, false);
        platform.transform().EulerAngles({0, 0, i % 2 ? 12.0f : -12.0f});
        platform.Layer(7);
        platform.GetComponent<engine::BoxCollider>()->Material({0.5f, 0.3f});
        platform.AddComponent<engine::Rigidbody>()->IsKinematic(true);
        Box(world, "Money", platform.transform().Position() + Vec3(0, 0.3f, 0), {4, 0.3f, 2}, true,
            &platform);
    }
    for (int i = 0; i < balls; ++i) {
        auto& ball = world.GetScene().CreateGameObject("Ball " + std::to_string(i));
        ball.transform().Position({-2.6f + 0.52f * static_cast<float>(i % 11),
                                   15 + 0.55f * static_cast<float>(i / 11),
                                   -0.6f + 0.4f * static_cast<float>(i % 4)});
        ball.Layer(6);
        auto* sphere = ball.AddComponent<engine::SphereCollider>();
        sphere->Radius(0.25f);
        sphere->Material({0.6f, 0.3f});
        ball.AddComponent<engine::Rigidbody>();
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    btAlignedAllocSetCustom(&CountingAlloc, &PlainFree);
    {
        engine::World world;
        auto& physics = world.AddSystem<engine::PhysicsWorld>(world);
        BuildTrack(world, static_cast<int>(state.range(0)));
        for (int i = 0; i < 3000; ++i) // a minute of play: every list has reached its size
            physics.Step(0.02f);
        const std::size_t before = bt::test::AllocationCount();
        const std::size_t bulletBefore = g_bulletAllocations;
        std::int64_t steps = 0;
        for (auto _ : state) {
            physics.Step(0.02f);
            ++steps;
        }
        const auto perStep = [&](std::size_t n) {
            return static_cast<double>(n) / static_cast<double>(steps);
        };
        state.counters["allocs_per_step"] = perStep(bt::test::AllocationCount() - before);
        state.counters["bullet_allocs_per_step"] = perStep(g_bulletAllocations - bulletBefore);
        state.counters["balls"] = static_cast<double>(state.range(0));
    }
    btAlignedAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_PhysicsStep)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
