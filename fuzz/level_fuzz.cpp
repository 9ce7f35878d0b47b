// The level loader as the game starts: a levels file (content/levels/Levels.json's format) read
// with the game's component types and checked; when it reads, the start-up scene is built on it
// with the shipped configuration and runs its first frames, which load and start the level. Broken
// content must be refused with its faults listed, never crash the start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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
#include "game/boot/GameComponents.h"
#include "game/boot/GameStartup.h"
#include "game/config/ConfigLoader.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"

namespace {

struct Game {
    CorvaneSDKSlim::LoadedConfiguration loaded;
    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;
    std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::OpenInMemory();

    Game() {
        const std::filesystem::path content = std::filesystem::path(BT_SOURCE_DIR) / "content";
        loaded = CorvaneSDKSlim::LoadConfiguration(content);
        // The corpus holds one track, not three: the configuration names only that one, so a file
        // holding it gets as far as the start.
        if (loaded.config) {
            loaded.config->Levels.Levels = {"Level 1"};
            loaded.config->Levels.CycleLevels = {"Level 1"};
        }
        CorvaneSDKSlim::RegisterConfiguration(loaded);
        CorvaneSDKSlim::RegisterGameComponents(registry);
        engine::AssetLibrary::Use(&assets);
        std::vector<engine::json::Error> errors;
        assets.LoadMaterials(content, errors);
        assets.LoadTemplates(content, registry, errors);
        if (!loaded.Ok() || !errors.empty())
            std::abort();
        engine::Prefs::Use(prefs.get());
        engine::log::Mute(true);
    }
};

// What the executable checks before it starts (app/ContentSetup.cpp): level names unique, and every
// level the configuration names present.
bool StartsWith(const engine::Template& levels) {
    std::vector<std::string> names;
    for (const engine::ObjectBlueprint& object : levels.Description().Objects())
        for (const engine::ComponentBlueprint& component : object.components)
            if (component.type && component.type->Name() == CorvaneSDKSlim::Level::kTypeName)
                names.push_back(object.name);
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (names[i] == names[j])
                return false;
    return CorvaneSDKSlim::LevelManager::UnknownLevelNames(CorvaneSDKSlim::GameConfig::Instance()->Levels,
                                                           names)
        .empty();
}

Game& TheGame() {
    static Game game;
    return game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game& game = TheGame();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::json::Error> errors;
    std::optional<engine::Template> levels =
        engine::Template::FromText(text, "Levels.json", game.registry, errors);
    if (!levels) {
        if (errors.empty())
            std::abort();
        return 0;
    }
    if (!StartsWith(*levels))
        return 0;
    game.prefs->DeleteAll();
    {
        engine::World world;
        world.AddSystem<engine::PhysicsWorld>(world);
        world.AddSystem<engine::TweenSystem>();
        CorvaneSDKSlim::BuildStartupScene(world, {&*levels, nullptr});
        world.Frames(3);
    }
    return 0;
}
