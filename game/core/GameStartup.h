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

// What the start-up scene takes from the content folder. Without levels the level manager starts
// with none (it then loads nothing); without a click the interface click is silent.
struct StartupContent {
    // The level manager's object with every level under it (content/levels/Levels.json).
    const engine::Template* levels = nullptr;
    std::shared_ptr<const engine::AudioClip> uiClick;
    // The canvas of the upgrade buttons (content/ui/UpgradeButtons.json); none without it.
    const engine::Template* upgradeButtons = nullptr;
};

void BuildStartupScene(engine::World& world, const StartupContent& content = {});

} // namespace CorvaneSDKSlim
