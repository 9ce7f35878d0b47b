// One frame of track 1 as it ships with 20 balls looping: the spawner's pass over the pipe, every
// ball's pipe placement or stillness check, the collector, the money triggers and the physics step.
// Reports the time per frame and, after a warm-up of two loops, heap allocations per frame (the
// delayed earning call is the only one the game itself makes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/balls/BallLoopCheck.h"
#include "game/boot/GameComponents.h"
#include "game/boot/GameStartup.h"
#include "game/config/ConfigLoader.h"
#include "tests/support/AllocCounter.h"

namespace {

void BM_TrackOneFrame(benchmark::State& state) {
    const std::filesystem::path content = std::filesystem::path(BT_SOURCE_DIR) / "content";
    auto prefs = engine::PrefsStore::OpenInMemory();
    engine::Prefs::Use(prefs.get());
    const CorvaneSDKSlim::LoadedConfiguration loaded = CorvaneSDKSlim::LoadConfiguration(content);
    CorvaneSDKSlim::RegisterConfiguration(loaded);
    engine::ComponentRegistry registry;
    CorvaneSDKSlim::RegisterGameComponents(registry);
    engine::AssetLibrary assets;
    engine::AssetLibrary::Use(&assets);
    std::vector<engine::json::Error> errors;
    assets.LoadMaterials(content, errors);
    assets.LoadTemplates(content, registry, errors);
    std::optional<engine::Template> levels =
        engine::Template::Load(content / "levels/Levels.json", registry, errors);
    if (!loaded.Ok() || !errors.empty() || !levels) {
        state.SkipWithError("the content does not load");
        return;
    }
    {
        CorvaneSDKSlim::BallLoopCheck::SeedSavedBalls(20, 4);
        engine::World world;
        world.AddSystem<engine::PhysicsWorld>(world);
        world.AddSystem<engine::TweenSystem>();
        CorvaneSDKSlim::BuildStartupScene(world, {&*levels, nullptr});
        world.Frames(60 * 60); // two loops
        const std::size_t before = bt::test::AllocationCount();
        std::int64_t frames = 0;
        for (auto _ : state) {
            world.Frame();
            ++frames;
        }
        state.counters["allocs/frame"] =
            static_cast<double>(bt::test::AllocationCount() - before) / static_cast<double>(frames);
    }
    engine::AssetLibrary::Use(nullptr);
    CorvaneSDKSlim::GameConfig::Unregister();
    CorvaneSDKSlim::GameSettings::Unregister();
    engine::Prefs::Use(nullptr);
    engine::log::SetEnabled(true);
}
BENCHMARK(BM_TrackOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

} // namespace
