#pragma once
// `bouncetrack sim --strategy monkey`: the monkey player (game/qa/monkey) plays the real game
// headless on the virtual clock, on the sandbox ad network with interstitials on, and the watch
// checks the game's rules after every frame. Between frames the run carries out what the player
// asks of the host: a new screen size, another device profile from content/config/Devices.json, a
// restart on the same save (the world is shut and built again, as a fresh launch builds it).
// Every broken rule prints a "violation:" line; the run then exits with 1.
#include <filesystem>

#include "game/boot/GameWorld.h"

namespace app {

struct Options;

int RunMonkey(const Options& options, const CorvaneSDKSlim::StartupContent& content,
              CorvaneSDKSlim::GameWorldOptions worldOptions, const std::filesystem::path& contentDir);

} // namespace app
