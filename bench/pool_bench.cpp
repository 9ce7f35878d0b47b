// The pool's share of every earning: an earn message taken from the pool, placed under the world
// canvas and given back. Reports the time per cycle and heap allocations per cycle after a warm-up
// (expected 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/boot/GameComponents.h"
#include "game/feedback/PoolManager.h"
#include "tests/support/AllocCounter.h"

namespace {

using namespace CorvaneSDKSlim;

// Works on a template parsed from text in memory, so no content folder is read. The inner block
// ends the world's life before the library is uninstalled.
void BM_PoolEarnMessageCycle(benchmark::State& state) {
    engine::ComponentRegistry registry;
    RegisterGameComponents(registry);
    engine::AssetLibrary assets;
    engine::AssetLibrary::Use(&assets);
    std::vector<engine::json::Error> errors;
    auto made = engine::Template::FromText(
        R"({"objects": [{"name": "Earn Message", "components": [{"type": "ReturnToPool", "fields": {"Lifetime": 0.75}}]}]})",
        "bench", registry, errors);
    assets.AddTemplate("templates/earn_message", std::make_shared<const engine::Template>(std::move(*made)));
    {
        engine::World world;
        auto& object = world.GetScene().CreateGameObject("PoolManager");
        // Kept inactive until PoolItemsDefinition is filled, so that activation finds the
        // configuration already in place.
        object.SetActive(false);
        auto& pool = *object.AddComponent<PoolManager>();
        PoolConfig config;
        config.Prefab = {"templates/earn_message"};
        config.InitialQuantity = 24;
        pool.PoolItemsDefinition[ePoolType::CollectableEarnMessage] = config;
        object.SetActive(true);
        auto& canvas = world.GetScene().CreateGameObject("CollectableManager");
        // Each call gives its message back before the next takes one, so at most one of the 24 is
        // out at a time.
        auto cycle = [&] {
            engine::GameObject* message = pool.Dequeue(ePoolType::CollectableEarnMessage, std::nullopt,
                                                       std::nullopt, std::nullopt, &canvas.transform());
            message->transform().Position({1, 2, 0});
            pool.Queue(ePoolType::CollectableEarnMessage, message);
        };
        // 100 cycles outnumber the 24 initial items four times over; one-time growth falls here,
        // before the count is read.
        for (int i = 0; i < 100; ++i)
            cycle();
        const size_t before = bt::test::AllocationCount();
        size_t cycles = 0;
        for (auto _ : state) {
            cycle();
            ++cycles;
        }
        // A lone allocation in 1000 cycles reads as 0.001, not 0. The fallback to 1 avoids
        // dividing by zero when no cycle ran.
        state.counters["allocs_per_cycle"] = static_cast<double>(bt::test::AllocationCount() - before) /
                                             static_cast<double>(cycles ? cycles : 1);
    }
    // Must come before `assets` leaves scope, or the library in use would be a dangling pointer.
    engine::AssetLibrary::Use(nullptr);
}
BENCHMARK(BM_PoolEarnMessageCycle);

} // namespace
