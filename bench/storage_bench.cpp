// The storage manager's accessors on a file-backed preferences store: what a money read, a coin
// earning (write plus its two events) and a saved platform pose cost; every access goes to the
// store, which reads from its copy in memory and writes through to the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "game/config/GameConfig.h"
#include "game/storage/StorageManager.h"
#include "tests/support/AllocCounter.h"

namespace {

using namespace CorvaneSDKSlim;

struct Fixture {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bt-storage-bench-" + std::to_string(::getpid()));
    engine::PrefsStore::OpenResult opened;
    std::unique_ptr<engine::World> world;
    StorageManager* storage = nullptr;

    Fixture() {
        auto config = std::make_shared<GameConfig>();
        config->HUD.IsUseCollectables = true;
        GameConfig::Register(config);
        std::filesystem::remove_all(dir);
        opened = engine::PrefsStore::Open(dir);
        engine::Prefs::Use(opened.store.get());
        world = std::make_unique<engine::World>();
        storage = world->GetScene().CreateGameObject("Storage").AddComponent<StorageManager>();
    }
    ~Fixture() {
        world.reset();
        engine::Prefs::Use(nullptr);
        opened.store.reset();
        GameConfig::Unregister();
        std::filesystem::remove_all(dir);
    }
};

void BM_CoinsAmountRead(benchmark::State& state) {
    Fixture f;
    f.storage->CoinsAmount(1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.storage->CoinsAmount());
}
BENCHMARK(BM_CoinsAmountRead)->Unit(benchmark::kMicrosecond);

void BM_AddCoins(benchmark::State& state) {
    Fixture f;
    const std::size_t before = bt::test::AllocationCount();
    std::int64_t n = 0;
    for (auto _ : state) {
        f.storage->AddCollectable(eCollectableType::Coin, 3);
        ++n;
    }
    state.counters["allocs_per_op"] =
        static_cast<double>(bt::test::AllocationCount() - before) / static_cast<double>(n);
}
BENCHMARK(BM_AddCoins)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoadPlatformPose(benchmark::State& state) {
    Fixture f;
    TransformData pose{{1.25f, -3.5f, 0}, {0, 0, 17.5f}};
    for (auto _ : state) {
        pose.Position.x += 0.001f;
        f.storage->SavePosition(0, "Platform_Common_123456A", pose);
        benchmark::DoNotOptimize(f.storage->LoadPosition(0, "Platform_Common_123456A"));
    }
}
BENCHMARK(BM_SaveAndLoadPlatformPose)->Unit(benchmark::kMicrosecond);

} // namespace
