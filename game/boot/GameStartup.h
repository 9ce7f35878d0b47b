#pragma once
// The start-up scene, built in code until scenes are loaded from content: the culture manager, the
// managers registry with the managers it holds, and the other managers. They wake together, so
// their creation hooks run by execution order; the game manager's first frame loads the level.
// The configuration must be registered first (see ConfigLoader).
#include <memory>

namespace engine {
class AudioClip;
class Template;
class World;
} // namespace engine

namespace CorvaneSDKSlim {

struct GameSoundClips;
struct PoolDefinitions;

// What the start-up scene takes from the content folder. Without levels the level manager starts
// with none (it then loads nothing); without a click the interface click is silent.
struct StartupContent {
    // The level manager's object with every level under it (content/levels/Levels.json).
    const engine::Template* levels = nullptr;
    std::shared_ptr<const engine::AudioClip> uiClick;
    // The object pool's kinds (content/config/Pools.json); without them the pool hands out nothing.
    const PoolDefinitions* pools = nullptr;
    // The HUD (content/ui/HUD.json; a bare one with the press surface without it) and the menu
    // screens under their registry (content/ui/Screens.json; no screens without it).
    const engine::Template* hud = nullptr;
    const engine::Template* screens = nullptr;
    // The canvas of the upgrade buttons (content/ui/UpgradeButtons.json); none without it.
    const engine::Template* upgradeButtons = nullptr;
    // The canvas of the save notice (content/ui/Notices.json); the save is not spoken of on screen
    // without it.
    const engine::Template* notices = nullptr;
    // The rate-us pop-up's canvas (content/ui/RateUs.json); the pop-up never shows without it.
    const engine::Template* rateUs = nullptr;
    // The cross-promotion window (content/ui/CrossPromo.json); none without it.
    const engine::Template* crossPromo = nullptr;
    // The dummy ad screens (content/ui/AdsScreensDummy.json); none without it.
    const engine::Template* dummyAds = nullptr;
    // The sound effects and music of play (content/audio); silent play without them.
    const GameSoundClips* sounds = nullptr;
};

void BuildStartupScene(engine::World& world, const StartupContent& content = {});

} // namespace CorvaneSDKSlim
