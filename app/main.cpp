/*
 * Carries one run from the command line to the process exit code. Options are parsed first, since
 * the launch, the devices and the world options are built from them. A monkey simulation then
 * takes its own path; otherwise a GameRun supplies the world and the two callbacks that the
 * browser, headless or windowed host drives.
 */
#include <chrono>
#include <string>

#include "app/DeviceSetup.h"
#include "app/GameRun.h"
#include "app/MonkeyRun.h"
#include "app/Options.h"
#include "app/WebHost.h"
#include "app/WindowHost.h"
#include "game/ads/AdsLog.h"
#include "game/ads/sandbox/SandboxAds.h"
#include "game/qa/QAReport.h"

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    app::Options options;
    // Tests whether a code is present, not its value, so a returned 0 ends the process here too.
    if (auto code = app::ParseOptions(argc, argv, options))
        return *code;
    CorvaneSDKSlim::AdsLog::Enabled(options.adsLog);
    CorvaneSDKSlim::SandboxAds::DrawnByHost(!options.headless);
    // Declared first, so it goes last: the save outlives the world that writes to it.
    app::Launch launch;
    if (auto code = app::Prepare(options, argv[0], launch))
        return *code;

    const app::Devices devices(options);
    CorvaneSDKSlim::QAReport::QAReport::BuildFacts("bouncetrack", BT_VERSION,
                                                   std::string("bouncetrack engine ") + BT_VERSION);
    const CorvaneSDKSlim::GameWorldOptions worldOptions = app::WorldOptions(options, launch);
    if (options.sim.requested && options.sim.strategy == "monkey")
        return app::RunMonkey(options, launch.content.Startup(), worldOptions, launch.contentDir);
    app::GameRun run(options, launch, worldOptions);
    const auto done = [&] { return run.Done(); };
    const auto finish = [&] { return run.Finish(); };
    // The clock is read after the GameRun is built, so its construction counts as content time.
    const app::StartupBefore before{
        processStart,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count()};
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from its own loop and calls `finish` when they are over.
    (void)before;
    return app::RunInBrowser(options, run.World(), done, finish);
#else
    // A nonzero code skips `finish`; after 0, the result of `finish` becomes the exit code.
    if (const int code = options.headless ? app::RunHeadless(options, run.World(), done)
                                          : app::RunWindowed(options, run.World(), done, before))
        return code;
    return finish();
#endif
}
