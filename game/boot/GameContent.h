#pragma once
// The game's content files beyond the configuration, read and checked before anything starts. The
// executable, the benchmarks and the tests all load the game through here.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/audio/GameSounds.h"
#include "game/boot/GameStartup.h"
#include "game/feedback/PoolConfig.h"

namespace engine {
class AudioClip;
}

namespace CorvaneSDKSlim {

struct GameContent {
    // Outlives the templates read through it.
    engine::ComponentRegistry registry;
    // The materials and templates (content/materials, content/templates) that levels name; installed
    // as the current library while the game runs.
    engine::AssetLibrary assets;
    std::optional<engine::Template> levels;
    std::optional<PoolDefinitions> pools;
    // The HUD and the menu screens (content/ui/HUD.json, content/ui/Screens.json).
    std::optional<engine::Template> hud, screens;
    std::optional<engine::Template> upgradeButtons;
    // The save notice (content/ui/Notices.json).
    std::optional<engine::Template> notices;
    // The rate-us pop-up (content/ui/RateUs.json).
    std::optional<engine::Template> rateUs;
    // The cross-promotion window (content/ui/CrossPromo.json); its clips come from content/video.
    std::optional<engine::Template> crossPromo;
    // The dummy ad screens (content/ui/AdsScreensDummy.json).
    std::optional<engine::Template> dummyAds;
    std::shared_ptr<const engine::AudioClip> click, coin, pop;
    GameSoundClips sounds;

    StartupContent Startup() const;
};

inline constexpr const char* kLevelsFile = "levels/Levels.json";
inline constexpr const char* kUpgradeButtonsFile = "ui/UpgradeButtons.json";
inline constexpr const char* kCrossPromoFile = "ui/CrossPromo.json";
inline constexpr const char* kDummyAdsFile = "ui/AdsScreensDummy.json";

// Registers the game's components, reads the materials and templates, the pools, the levels, the UI
// layouts and the sounds, and checks that every level the configuration names exists and that the
// ball loop's materials and values are there. Call once the configuration is registered
// (ConfigLoader). Returns the faults of the first step that has any, one line each naming file,
// JSON path and what was expected; empty when everything loaded.
std::vector<std::string> LoadGameContent(const std::filesystem::path& contentDir, GameContent& out);

} // namespace CorvaneSDKSlim
