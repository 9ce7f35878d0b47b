#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "app/ContentSetup.h"
#include "app/DemoScene.h"
#include "app/DemoVisuals.h"
#include "app/Options.h"
#include "app/WindowHost.h"
#include "engine/core/Log.h"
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

    const auto contentDir = app::ResolveContentDir(options, argv[0]);
    options.contentDir = contentDir.string(); // the window host loads fonts and sounds from here
    if (auto code = app::LoadContent(contentDir))
        return *code;
    auto watcher = app::MakeWatcher(options, contentDir);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    const auto wallStart = std::chrono::steady_clock::now();
    engine::World world(app::UsesVirtualClock(options) ? engine::ClockMode::Virtual : engine::ClockMode::Real,
                        options.seed);
    world.AddSystem<engine::TweenSystem>();
    CorvaneSDKSlim::BuildStartupScene(world);
    // The game manager sets its 60 fps default on waking; the command line has the last word.
    world.Time().TargetFrameRate(options.fps);
    app::AddInputAndUi(world, options);
    app::BuildDemoScene(world);
    app::AddDemoVisuals(world);

    // Called between frames: it also gives the content watcher its turn.
    const auto done = [&] {
        if (watcher && world.Time().FrameCount() % 15 == 0)
            watcher->Poll();
        return Done(options, world);
    };
    if (const int code = options.headless ? app::RunHeadless(options, world, done)
                                          : app::RunWindowed(options, world, done))
        return code;

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.quiet)
        std::printf("bouncetrack: %lld frames, %.3f game seconds, %.3f wall seconds\n",
                    static_cast<long long>(world.Time().FrameCount()), world.Time().TimeAsDouble(), wall);
    return 0;
}
