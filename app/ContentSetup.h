#pragma once
// Finding the content folder and loading the configuration before the game starts.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/ConfigWatcher.h"
#include "game/core/GameStartup.h"
#include "game/feedback/PoolConfig.h"

namespace engine {
class AudioClip;
}

namespace app {

struct Options;

// The content folder: --content DIR, else a "content" folder beside the executable (installs), else
// the source tree's content folder (builds).
std::filesystem::path ResolveContentDir(const Options& options, const char* argv0);

// Loads and registers the configuration. On broken or missing files prints what and where and
// returns the exit code (3); nothing else has started then.
std::optional<int> LoadContent(const std::filesystem::path& contentDir);

// The game's content files beyond the configuration, read and checked before anything starts.
struct GameContent {
    // Outlives the templates read through it.
    engine::ComponentRegistry registry;
    // The materials and templates (content/materials, content/templates) that levels name; installed
    // as the current library while the game runs.
    engine::AssetLibrary assets;
    std::optional<engine::Template> levels;
    std::optional<CorvaneSDKSlim::PoolDefinitions> pools;
    // The HUD and the menu screens (content/ui/HUD.json, content/ui/Screens.json).
    std::optional<engine::Template> hud, screens;
    std::optional<engine::Template> upgradeButtons;
    std::shared_ptr<const engine::AudioClip> click, coin, pop;

    CorvaneSDKSlim::StartupContent Startup() const;
};

inline constexpr const char* kLevelsFile = "levels/Levels.json";
inline constexpr const char* kUpgradeButtonsFile = "ui/UpgradeButtons.json";

// Reads the materials and templates, the levels file and the sounds, and checks that every level the
// configuration names exists and that the ball loop's materials and values are there.
// Call after LoadContent. On a fault prints what and where and returns the exit code (3).
std::optional<int> LoadGameContent(const std::filesystem::path& contentDir, GameContent& out);

// With --watch-content, a watcher that reloads the configuration when its files change.
std::unique_ptr<CorvaneSDKSlim::ConfigWatcher> MakeWatcher(const Options& options,
                                                           const std::filesystem::path& contentDir);

} // namespace app
