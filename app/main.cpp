#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/ContentSetup.h"
#include "app/DemoScene.h"
#include "app/DeviceSetup.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/World.h"
#include "game/core/GameStartup.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) {
    g_stop = true;
}

bool Done(const app::Options& o, const engine::World& world) {
    if (g_stop)
        return true;
    if (o.frames && world.Time().FrameCount() >= *o.frames)
        return true;
    if (o.seconds && world.Time().TimeAsDouble() + 1e-9 >= *o.seconds)
        return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::ParseOptions(argc, argv, options))
        return *code;
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
    if (!options.prefs.action.empty())
        return app::RunPrefsCommand(options.prefs, dataDir, std::cout, std::cerr);

    // A headless run keeps the player's save out of it unless a folder is named.
    engine::PrefsStore::OpenResult save;
    if (!options.headless || !options.dataDir.empty()) {
        save = engine::PrefsStore::Open(dataDir);
        if (!save.store) {
            std::fprintf(stderr, "bouncetrack: %s\n", save.error.c_str());
            return 1;
        }
        if (!save.notice.empty())
            std::fprintf(stderr, "bouncetrack: %s\n", save.notice.c_str());
        engine::Prefs::Use(save.store.get());
    }

    const auto contentDir = app::ResolveContentDir(options, argv[0]);
    if (auto code = app::LoadContent(contentDir))
        return *code;
    app::GameContent content;
    if (auto code = app::LoadGameContent(contentDir, content))
        return *code;
    auto watcher = app::MakeWatcher(options, contentDir);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    const auto wallStart = std::chrono::steady_clock::now();
    const app::Devices devices(options);
    engine::World world(options.headless ? engine::ClockMode::Virtual : engine::ClockMode::Real,
                        options.seed);
    world.AddSystem<engine::TweenSystem>();
    CorvaneSDKSlim::BuildStartupScene(world, content.Startup());
    // The game manager sets its 60 fps default on waking; the command line has the last word.
    world.Time().TargetFrameRate(options.fps);
    app::BuildDemoScene(world);

    const auto framePeriod = std::chrono::duration<double>(1.0 / options.fps);
    auto nextFrame = std::chrono::steady_clock::now();
    while (!Done(options, world)) {
        world.Frame();
        if (watcher && world.Time().FrameCount() % 15 == 0)
            watcher->Poll();
        if (!options.headless) {
            // The frame loop holds the target rate itself rather than trusting vsync alone.
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(framePeriod);
            std::this_thread::sleep_until(nextFrame);
        }
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.quiet)
        std::printf("bouncetrack: %lld frames, %.3f game seconds, %.3f wall seconds\n",
                    static_cast<long long>(world.Time().FrameCount()), world.Time().TimeAsDouble(), wall);
    engine::Prefs::Use(nullptr);
    return 0;
}
