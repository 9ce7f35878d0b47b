#pragma once
// The game's world as the executable runs it: physics, tweens, the start-up scene, the frame rate
// and, where there is a screen, input and UI. The executable, the benchmarks and the tests build it
// here, so all of them start the game the same way.
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/World.h"
#include "game/boot/GameStartup.h"

namespace CorvaneSDKSlim {

struct GameWorldOptions {
    engine::ClockMode clock = engine::ClockMode::Virtual;
    unsigned seed = 1;
    // Set after the start-up scene wakes (its game manager sets its 60 fps default then); none
    // leaves that default.
    std::optional<int> fps;
    // The screen size the input system starts with. Without one, no input or UI systems are added.
    struct Screen {
        int width = 0, height = 0;
    };
    std::optional<Screen> screen;
    // What was done to open a damaged save (PrefsStore::OpenResult::notice), shown on screen for a
    // few seconds from the start; empty: nothing to say.
    std::string saveNotice;
    // Whether a renderer draws the world. Headless, a playing video keeps its first frame and its
    // decoder rests (engine::VideoDrawing).
    bool drawn = true;
};

// Builds the world, before its first frame. The configuration must be registered and the content
// loaded (GameContent) first.
std::unique_ptr<engine::World> BuildGameWorld(const StartupContent& content, const GameWorldOptions& options);

} // namespace CorvaneSDKSlim
