#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>

#include "app/ClickScript.h"
#include "app/ContentSetup.h"
#include "app/DeviceOption.h"
#include "app/DeviceSetup.h"
#include "app/MonkeyRun.h"
#include "app/Options.h"
#include "app/ScreenScript.h"
#include "app/SessionReport.h"
#include "app/TrackReport.h"
#include "app/WebHost.h"
#include "app/WindowHost.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/ads/AdsLog.h"
#include "game/ads/sandbox/SandboxAds.h"
#include "game/balls/BallLoopCheck.h"
#include "game/boot/GameContent.h"
#include "game/boot/GameWorld.h"
#include "game/qa/QAReport.h"

namespace {

std::atomic<bool> g_stop{false};

// The balls check: a pipe's worth of balls of levels 1 to 4.
constexpr int kCheckBalls = 20;
constexpr int kCheckLevels = 4;

void OnSignal(int) {
    g_stop = true;
}

bool Done(const app::Options& o, const engine::World& world) {
    if (g_stop)
        return true;
    if (o.frames && world.Time().FrameCount() >= *o.frames)
        return true;
    // The player's time: tapping speeds the balls up, not the clock on the wall.
    if (o.seconds && world.Time().UnscaledTimeAsDouble() + 1e-9 >= *o.seconds)
        return true;
    return false;
}

// Headless runs and screenshots repeat themselves; real play must not, or every fresh install
// would draw the same installation id.
unsigned Seed(const app::Options& options) {
    if (options.seed)
        return *options.seed;
    return app::UsesVirtualClock(options) ? 1u : std::random_device{}();
}

} // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    app::Options options;
    if (auto code = app::ParseOptions(argc, argv, options))
        return *code;
    CorvaneSDKSlim::AdsLog::Enabled(options.adsLog);
    CorvaneSDKSlim::SandboxAds::DrawnByHost(!options.headless);
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
    if (!options.prefs.action.empty())
        return app::RunPrefsCommand(options.prefs, dataDir, std::cout, std::cerr);
    if (!options.qaReport.action.empty())
        return app::RunQAReportCommand(options.qaReport, std::cout, std::cerr);

    const auto contentDir = app::ResolveContentDir(options, argv[0]);
    if (!options.remote.action.empty())
        return app::RunRemoteCommand(options.remote, dataDir, contentDir, std::cout, std::cerr);
    if (!options.analytics.action.empty())
        return app::RunAnalyticsCommand(options.analytics, dataDir, contentDir, std::cout, std::cerr);
    options.contentDir = contentDir.string(); // the window host loads fonts and sounds from here
    if (auto code = app::ApplyDeviceOption(options, contentDir))
        return *code;
    if (auto code = app::LoadContent(contentDir))
        return *code;
    CorvaneSDKSlim::GameContent content;
    if (auto code = app::ContentFault(CorvaneSDKSlim::LoadGameContent(contentDir, content)))
        return *code;
    auto watcher = app::MakeWatcher(options, contentDir);
    std::unique_ptr<std::ofstream> simCsv;
    if (options.sim.requested)
        if (auto code = app::SimSession::Open(options.sim, simCsv))
            return *code;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!options.headless)
        if (auto code = app::CheckDisplay(options))
            return *code;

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
        // Warnings and errors of the run also go to a small log file: in the XDG state folder for
        // the player's own save, beside the save for a folder named with --data-dir (which keeps
        // a test's or a script's run, log included, in the folder it made).
        const std::filesystem::path stateDir = options.dataDir.empty() ? engine::DefaultStateDir() : dataDir;
        std::string logError;
        if (!engine::log::AddFile((stateDir.empty() ? dataDir : stateDir) / "bouncetrack.log", logError))
            std::fprintf(stderr, "bouncetrack: %s\n", logError.c_str());
        // Said on stderr whatever the log is set to: progress that cannot be saved is never silent.
        engine::PrefsStore* store = save.store.get();
        store->OnSaveFaultChanged.Add([store](bool failing) {
            if (failing)
                std::fprintf(stderr, "bouncetrack: progress cannot be saved: %s\n",
                             store->SaveFault().c_str());
            else
                std::fprintf(stderr, "bouncetrack: progress is saved again\n");
        });
    }

    const auto wallStart = std::chrono::steady_clock::now();
    const app::Devices devices(options);
    // The saved balls must be there when the start-up scene loads the level.
    if (options.ballsCheck)
        CorvaneSDKSlim::BallLoopCheck::SeedSavedBalls(kCheckBalls, kCheckLevels);
    CorvaneSDKSlim::QAReport::QAReport::BuildFacts("bouncetrack", BT_VERSION,
                                                   std::string("bouncetrack engine ") + BT_VERSION);
    CorvaneSDKSlim::GameWorldOptions worldOptions;
    worldOptions.clock =
        app::UsesVirtualClock(options) ? engine::ClockMode::Virtual : engine::ClockMode::Real;
    worldOptions.seed = Seed(options);
    // The game manager sets its 60 fps default on waking; the command line has the last word.
    worldOptions.fps = options.fps;
    const engine::ScreenFit fit = app::FitOf(options.width, options.height);
    worldOptions.screen = {{fit.width, fit.height}};
    worldOptions.saveNotice = save.notice;
    worldOptions.drawn = !options.headless;
    if (options.sim.requested && options.sim.strategy == "monkey")
        return app::RunMonkey(options, content.Startup(), worldOptions, contentDir);
    const std::unique_ptr<engine::World> gameWorld =
        CorvaneSDKSlim::BuildGameWorld(content.Startup(), worldOptions);
    engine::World& world = *gameWorld;
    std::optional<app::SimSession> sim;
    if (options.sim.requested)
        sim.emplace(world, options.sim, Seed(options), simCsv.get(), options.quiet);

    std::optional<CorvaneSDKSlim::BallLoopCheck> check;
    app::TrackReport trackReport(options, stdout);
    app::ClickScript clicks(options.clicks, options.quiet);
    app::ScreenScript screens(options.simulations, options.openScreens, options.quiet);
    bool scriptFailed = false;
    // Called between frames: it also gives the content watcher its turn.
    const auto done = [&] {
        if (watcher && world.Time().FrameCount() % 15 == 0)
            watcher->Poll();
        if (options.ballsCheck) {
            // The first frame loads the level and brings the saved balls in; the watch starts then.
            if (!check && world.Time().FrameCount() >= 1) {
                check.emplace(CorvaneSDKSlim::BallLoopCheck::Limits{});
                check->Begin(kCheckBalls);
            }
            if (check)
                check->Observe();
        }
        if (world.Time().FrameCount() > 0)
            trackReport.AfterFrame(world);
        if (sim && sim->BetweenFrames())
            return true;
        if (!clicks.Empty() && !clicks.Run(world)) {
            scriptFailed = true;
            return true;
        }
        if (!screens.Empty() && !screens.Run(world)) {
            scriptFailed = true;
            return true;
        }
        return Done(options, world);
    };
    const app::StartupBefore before{
        processStart,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count()};
    // What the run prints and returns once its frames are over.
    const auto finish = [&] {
        int exitCode = scriptFailed ? 2 : 0;
        if (options.sessionReport) {
            std::fputs(app::SessionReport(world).c_str(), stdout);
            std::fputs(app::OpenScreensReport().c_str(), stdout);
        }
        if (check) {
            const CorvaneSDKSlim::BallLoopCheck::Report report = check->Finish();
            std::fputs(report.Text().c_str(), stdout);
            exitCode = report.Ok() ? 0 : 1;
        }

        if (options.stats)
            trackReport.PrintStats(world);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (sim)
            sim->PrintSummary();
        if (!options.quiet) {
            // Game seconds are the player's (frames at the frame rate); the balls' sped-up time follows
            // when tapping made it differ.
            const double played = world.Time().UnscaledTimeAsDouble();
            const double spedUp = world.Time().TimeAsDouble();
            std::printf("bouncetrack: %lld frames, %.3f game seconds, %.3f wall seconds",
                        static_cast<long long>(world.Time().FrameCount()), played, wall);
            if (std::abs(spedUp - played) > 5e-4)
                std::printf(", %.3f sped-up seconds", spedUp);
            std::printf("\n");
        }
        // A run that could not save what it played must not pass for a good one, windowed or not.
        if (save.store && !save.store->RetryUnsaved()) {
            std::fprintf(stderr,
                         "bouncetrack: saving failed and never recovered; %zu value(s) are not saved: %s\n",
                         save.store->UnsavedCount(), save.store->SaveFault().c_str());
            exitCode = 1;
        }
        engine::Prefs::Use(nullptr);
        // An output nobody can read is a failed run, not a finished one (a full disk, /dev/full).
        if (simCsv && !simCsv->flush()) {
            std::fprintf(stderr, "bouncetrack sim: --csv %s: writing the file failed\n",
                         options.sim.csv.c_str());
            exitCode = 1;
        }
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "bouncetrack: writing the standard output failed\n");
            exitCode = 1;
        }
        return exitCode;
    };
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from its own loop and calls `finish` when they are over.
    (void)before;
    return app::RunInBrowser(options, world, done, finish);
#else
    if (const int code = options.headless ? app::RunHeadless(options, world, done)
                                          : app::RunWindowed(options, world, done, before))
        return code;

    return finish();
#endif
}
