#pragma once
// The game as it ships, headless: the configuration, materials, templates and levels from the
// content folder, the start-up scene (whose camera manager starts the level once it has loaded),
// physics and tweens. The save is a fresh in-memory store.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/ConfigLoader.h"
#include "game/core/GameComponents.h"
#include "game/core/GameStartup.h"

namespace bt_test {

inline std::filesystem::path ContentDir() {
    return std::filesystem::path(BT_SOURCE_DIR) / "content";
}

struct TrackWorld {
    std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::OpenInMemory();
    CorvaneSDKSlim::LoadedConfiguration loaded;
    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;
    std::optional<engine::Template> levels;
    std::vector<engine::json::Error> errors;
    std::unique_ptr<engine::World> world;

    TrackWorld() {
        engine::Prefs::Use(prefs.get());
        loaded = CorvaneSDKSlim::LoadConfiguration(ContentDir());
        CorvaneSDKSlim::RegisterConfiguration(loaded);
        CorvaneSDKSlim::RegisterGameComponents(registry);
        engine::AssetLibrary::Use(&assets);
        assets.LoadMaterials(ContentDir(), errors);
        assets.LoadTemplates(ContentDir(), registry, errors);
        levels = engine::Template::Load(ContentDir() / "levels/Levels.json", registry, errors);
    }
    ~TrackWorld() {
        world.reset();
        engine::AssetLibrary::Use(nullptr);
        CorvaneSDKSlim::GameConfig::Unregister();
        CorvaneSDKSlim::GameSettings::Unregister();
        engine::Prefs::Use(nullptr);
        engine::log::SetEnabled(true);
    }

    bool Loaded() const { return loaded.Ok() && errors.empty() && levels; }
    std::string Faults() const {
        std::string all = loaded.Describe();
        for (const auto& e : errors)
            all += e.What() + "\n";
        return all;
    }

    // Builds the scene as the app does; the first frame loads and starts the level.
    void Boot() {
        world = std::make_unique<engine::World>();
        world->AddSystem<engine::PhysicsWorld>(*world);
        world->AddSystem<engine::TweenSystem>();
        CorvaneSDKSlim::BuildStartupScene(*world, {&*levels, nullptr});
        world->Frame();
    }
};

} // namespace bt_test
