#pragma once
// The game as it ships, headless: the configuration and the game content from the content folder,
// loaded as the executable loads them, and a world built by the same call (physics, tweens, the
// start-up scene, whose camera manager starts the level once it has loaded). The scene gets the
// levels alone, and the save is a fresh in-memory store.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/boot/GameContent.h"
#include "game/boot/GameWorld.h"
#include "game/config/ConfigLoader.h"

namespace bt_test {

inline std::filesystem::path ContentDir() {
    return std::filesystem::path(BT_SOURCE_DIR) / "content";
}

struct TrackWorld {
    std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::OpenInMemory();
    CorvaneSDKSlim::LoadedConfiguration loaded;
    CorvaneSDKSlim::GameContent content;
    engine::ComponentRegistry& registry = content.registry;
    engine::AssetLibrary& assets = content.assets;
    std::vector<std::string> faults;
    std::unique_ptr<engine::World> world;

    TrackWorld() {
        engine::Prefs::Use(prefs.get());
        loaded = CorvaneSDKSlim::LoadConfiguration(ContentDir());
        CorvaneSDKSlim::RegisterConfiguration(loaded);
        faults = CorvaneSDKSlim::LoadGameContent(ContentDir(), content);
    }
    ~TrackWorld() {
        world.reset();
        engine::AssetLibrary::Use(nullptr);
        CorvaneSDKSlim::GameConfig::Unregister();
        CorvaneSDKSlim::GameSettings::Unregister();
        engine::Prefs::Use(nullptr);
        engine::log::SetEnabled(true);
    }
    TrackWorld(const TrackWorld&) = delete;
    TrackWorld& operator=(const TrackWorld&) = delete;

    bool Loaded() const { return loaded.Ok() && faults.empty(); }
    std::string Faults() const {
        std::string all = loaded.Describe();
        for (const auto& fault : faults)
            all += fault + "\n";
        return all;
    }

    // Builds the world as the app does; the first frame loads and starts the level.
    void Boot() {
        CorvaneSDKSlim::StartupContent startup;
        startup.levels = content.levels ? &*content.levels : nullptr;
        world.reset(); // the old world goes before the new one wakes
        world = CorvaneSDKSlim::BuildGameWorld(startup, {});
        world->Frame();
    }
};

} // namespace bt_test
