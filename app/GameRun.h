#pragma once
// One run of the game, in the steps main takes: the subcommands that run instead of the game, what
// a run starts from (content, save, log), the world and the scripts that drive it between frames,
// and what the run prints and returns once its frames are over.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/ClickScript.h"
#include "app/Options.h"
#include "app/ScreenScript.h"
#include "app/SimCommand.h"
#include "app/TrackReport.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "game/balls/BallLoopCheck.h"
#include "game/boot/GameContent.h"
#include "game/boot/GameWorld.h"
#include "game/config/ConfigWatcher.h"

namespace app {

// What the game's run starts from, gathered before any world exists. It outlives the world: the
// save is put back only after the world is gone.
struct Launch {
    std::filesystem::path dataDir, contentDir;
    CorvaneSDKSlim::GameContent content;
    std::unique_ptr<CorvaneSDKSlim::ConfigWatcher> watcher;
    std::unique_ptr<std::ofstream> simCsv;
    engine::PrefsStore::OpenResult save;
};

// Runs a subcommand (prefs, qa-report, remote, analytics) when one was asked for and returns its
// exit code; otherwise loads the content, opens the save and its log, and returns nothing. From then
// on SIGINT and SIGTERM end the run after the frame they come in, with its reports and save.
std::optional<int> Prepare(Options& options, const char* argv0, Launch& launch);
// The seed of the run: the one asked for, 1 for runs on the virtual clock, else a fresh one.
unsigned RunSeed(const Options& options);
CorvaneSDKSlim::GameWorldOptions WorldOptions(const Options& options, const Launch& launch);

class GameRun {
public:
    GameRun(const Options& options, Launch& launch, const CorvaneSDKSlim::GameWorldOptions& worldOptions);

    engine::World& World() { return *m_world; }
    // Between frames (and before the first): the scripts' turn. True once the run is over.
    bool Done();
    // The reports of the run and its exit code.
    int Finish();

private:
    const Options& m_options;
    Launch& m_launch;
    std::chrono::steady_clock::time_point m_wallStart = std::chrono::steady_clock::now();
    std::unique_ptr<engine::World> m_world;
    std::optional<SimSession> m_sim;
    std::optional<CorvaneSDKSlim::BallLoopCheck> m_check;
    TrackReport m_trackReport;
    ClickScript m_clicks;
    ScreenScript m_screens;
    bool m_scriptFailed = false;
};

} // namespace app
