#include "app/GameRun.h"

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/AnalyticsCommand.h"
#include "app/ContentSetup.h"
#include "app/DeviceOption.h"
#include "app/PrefsCommand.h"
#include "app/QAReportCommand.h"
#include "app/RemoteCommand.h"
#include "app/SessionReport.h"
#include "app/WindowHost.h"
#include "engine/core/Log.h"
#include "engine/device/ScreenFit.h"

namespace app {
namespace {

std::atomic<bool> g_stop{false};

// The balls check: a pipe's worth of balls of levels 1 to 4.
constexpr int kCheckBalls = 20;
constexpr int kCheckLevels = 4;

void OnSignal(int) {
    g_stop = true;
}

// The save of the run and its log. A headless run keeps the player's save out of it unless a
// folder is named.
std::optional<int> OpenSave(const Options& options, Launch& launch) {
    if (options.headless && options.dataDir.empty())
        return std::nullopt;
    engine::PrefsStore::OpenResult& save = launch.save;
    save = engine::PrefsStore::Open(launch.dataDir);
    if (!save.store) {
        std::fprintf(stderr, "bouncetrack: %s\n", save.error.c_str());
        return 1;
    }
    if (!save.notice.empty())
        std::fprintf(stderr, "bouncetrack: %s\n", save.notice.c_str());
    engine::Prefs::Use(save.store.get());
    // Warnings and errors of the run also go to a small log file: in the XDG state folder for the
    // player's own save, beside the save for a folder named with --data-dir (which keeps a test's
    // or a script's run, log included, in the folder it made).
    const std::filesystem::path stateDir =
        options.dataDir.empty() ? engine::DefaultStateDir() : launch.dataDir;
    std::string logError;
    if (!engine::log::AddFile((stateDir.empty() ? launch.dataDir : stateDir) / "bouncetrack.log", logError))
        std::fprintf(stderr, "bouncetrack: %s\n", logError.c_str());
    // Said on stderr whatever the log is set to: progress that cannot be saved is never silent.
    engine::PrefsStore* store = save.store.get();
    store->OnSaveFaultChanged.Add([store](bool failing) {
        if (failing)
            std::fprintf(stderr, "bouncetrack: progress cannot be saved: %s\n", store->SaveFault().c_str());
        else
            std::fprintf(stderr, "bouncetrack: progress is saved again\n");
    });
    return std::nullopt;
}

} // namespace

std::optional<int> Prepare(Options& options, const char* argv0, Launch& launch) {
    launch.dataDir =
        options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
    if (!options.prefs.action.empty())
        return RunPrefsCommand(options.prefs, launch.dataDir, std::cout, std::cerr);
    if (!options.qaReport.action.empty())
        return RunQAReportCommand(options.qaReport, std::cout, std::cerr);

    launch.contentDir = ResolveContentDir(options, argv0);
    if (!options.remote.action.empty())
        return RunRemoteCommand(options.remote, launch.dataDir, launch.contentDir, std::cout, std::cerr);
    if (!options.analytics.action.empty())
        return RunAnalyticsCommand(options.analytics, launch.dataDir, launch.contentDir, std::cout,
                                   std::cerr);
    options.contentDir = launch.contentDir.string(); // the window host loads fonts and sounds from here
    if (auto code = ApplyDeviceOption(options, launch.contentDir))
        return code;
    if (auto code = LoadContent(launch.contentDir))
        return code;
    if (auto code = ContentFault(CorvaneSDKSlim::LoadGameContent(launch.contentDir, launch.content)))
        return code;
    launch.watcher = MakeWatcher(options, launch.contentDir);
    if (options.sim.requested)
        if (auto code = SimSession::Open(options.sim, launch.simCsv))
            return code;
    // From here on a SIGINT or SIGTERM ends the run after its frame, with its reports and save.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options.headless)
        if (auto code = CheckDisplay(options))
            return code;
    return OpenSave(options, launch);
}

// Headless runs and screenshots repeat themselves; real play must not, or every fresh install
// would draw the same installation id.
unsigned RunSeed(const Options& options) {
    if (options.seed)
        return *options.seed;
    return UsesVirtualClock(options) ? 1u : std::random_device{}();
}

CorvaneSDKSlim::GameWorldOptions WorldOptions(const Options& options, const Launch& launch) {
    CorvaneSDKSlim::GameWorldOptions world;
    world.clock = UsesVirtualClock(options) ? engine::ClockMode::Virtual : engine::ClockMode::Real;
    world.seed = RunSeed(options);
    // The game manager sets its 60 fps default on waking; the command line has the last word.
    world.fps = options.fps;
    const engine::ScreenFit fit = FitOf(options.width, options.height);
    world.screen = {{fit.width, fit.height}};
    world.saveNotice = launch.save.notice;
    world.drawn = !options.headless;
    return world;
}

GameRun::GameRun(const Options& options, Launch& launch, const CorvaneSDKSlim::GameWorldOptions& worldOptions)
    : m_options(options), m_launch(launch), m_trackReport(options, stdout),
      m_clicks(options.clicks, options.quiet),
      m_screens(options.simulations, options.openScreens, options.quiet) {
    // The saved balls must be there when the start-up scene loads the level.
    if (options.ballsCheck)
        CorvaneSDKSlim::BallLoopCheck::SeedSavedBalls(kCheckBalls, kCheckLevels);
    m_world = CorvaneSDKSlim::BuildGameWorld(launch.content.Startup(), worldOptions);
    if (options.sim.requested)
        m_sim.emplace(*m_world, options.sim, RunSeed(options), launch.simCsv.get(), options.quiet);
}

// Called between frames: it also gives the content watcher its turn.
bool GameRun::Done() {
    engine::World& world = *m_world;
    if (m_launch.watcher && world.Time().FrameCount() % 15 == 0)
        m_launch.watcher->Poll();
    if (m_options.ballsCheck) {
        // The first frame loads the level and brings the saved balls in; the watch starts then.
        if (!m_check && world.Time().FrameCount() >= 1) {
            m_check.emplace(CorvaneSDKSlim::BallLoopCheck::Limits{});
            m_check->Begin(kCheckBalls);
        }
        if (m_check)
            m_check->Observe();
    }
    if (world.Time().FrameCount() > 0)
        m_trackReport.AfterFrame(world);
    if (m_sim && m_sim->BetweenFrames())
        return true;
    if ((!m_clicks.Empty() && !m_clicks.Run(world)) || (!m_screens.Empty() && !m_screens.Run(world))) {
        m_scriptFailed = true;
        return true;
    }
    if (g_stop)
        return true;
    if (m_options.frames && world.Time().FrameCount() >= *m_options.frames)
        return true;
    // The player's time: tapping speeds the balls up, not the clock on the wall.
    return m_options.seconds && world.Time().UnscaledTimeAsDouble() + 1e-9 >= *m_options.seconds;
}

int GameRun::Finish() {
    const engine::World& world = *m_world;
    int exitCode = m_scriptFailed ? 2 : 0;
    if (m_options.sessionReport) {
        std::fputs(SessionReport(*m_world).c_str(), stdout);
        std::fputs(OpenScreensReport().c_str(), stdout);
    }
    if (m_check) {
        const CorvaneSDKSlim::BallLoopCheck::Report report = m_check->Finish();
        std::fputs(report.Text().c_str(), stdout);
        exitCode = report.Ok() ? 0 : 1;
    }
    if (m_options.stats)
        m_trackReport.PrintStats(*m_world);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count();
    if (m_sim)
        m_sim->PrintSummary();
    if (!m_options.quiet) {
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
    const engine::PrefsStore::OpenResult& save = m_launch.save;
    if (save.store && !save.store->RetryUnsaved()) {
        std::fprintf(stderr,
                     "bouncetrack: saving failed and never recovered; %zu value(s) are not saved: %s\n",
                     save.store->UnsavedCount(), save.store->SaveFault().c_str());
        exitCode = 1;
    }
    engine::Prefs::Use(nullptr);
    // An output nobody can read is a failed run, not a finished one (a full disk, /dev/full).
    if (m_launch.simCsv && !m_launch.simCsv->flush()) {
        std::fprintf(stderr, "bouncetrack sim: --csv %s: writing the file failed\n",
                     m_options.sim.csv.c_str());
        exitCode = 1;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "bouncetrack: writing the standard output failed\n");
        exitCode = 1;
    }
    return exitCode;
}

} // namespace app
