#include "app/MonkeyRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Options.h"
#include "app/WindowHost.h"
#include "engine/camera/Camera.h"
#include "engine/device/Screen.h"
#include "engine/device/ScreenFit.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "game/ads/sandbox/SandboxAds.h"
#include "game/core/LevelManager.h"
#include "game/qa/monkey/MonkeyPlayer.h"
#include "game/qa/monkey/MonkeyWatch.h"
#include "game/ui/DeviceProfiles.h"

namespace app {
namespace {

using namespace CorvaneSDKSlim;

// How long a restarted game may take to start its track (game seconds), and how long a wished
// restart waits for a quiet moment before it is given up.
constexpr double kStartLimit = 15;
constexpr double kQuietLimit = 60;

double MonkeyWallClock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Interstitials on, as the remote configuration switches them: after every won level on odd
// seeds, on a 30-second cool-down (the time-based policy) on even ones.
void MonkeyInterstitialsOn(unsigned seed) {
    engine::Prefs::SetInt("IsInterstitialEnabled", 1);
    engine::Prefs::SetInt("InterstitialLevelCompleteCounter", 1);
    if (seed % 2 == 0)
        engine::Prefs::SetInt("InterstitialCoolDown", 30);
}

void FitMonkeyScreen(engine::World& world) {
    const auto* input = world.GetSystem<engine::InputSystem>();
    if (!input || input->ScreenWidth() <= 0 || input->ScreenHeight() <= 0)
        return;
    engine::Screen::Size(input->ScreenWidth(), input->ScreenHeight());
    if (engine::Camera* camera = engine::Camera::Main(world))
        camera->ScreenSize(input->ScreenWidth(), input->ScreenHeight());
}

bool MonkeyTrackStarted() {
    if (LevelManager::IsInstanceNull())
        return false;
    const LevelManager& levels = LevelManager::Instance();
    return levels.IsGameStarted && !levels.IsGameEnded && levels.CurrentLevel;
}

} // namespace

int RunMonkey(const Options& options, const StartupContent& content, GameWorldOptions worldOptions,
              const std::filesystem::path& contentDir) {
    DeviceProfiles devices;
    std::vector<engine::json::Error> errors;
    if (!LoadDeviceProfiles(contentDir / kDevicesFile, devices, errors)) {
        for (const auto& e : errors)
            std::fprintf(stderr, "bouncetrack sim: %s\n", e.What().c_str());
        return 1;
    }
    const unsigned seed = worldOptions.seed;
    const double wallStart = MonkeyWallClock();
    // The sandbox's ads are drawn (not seen headless) so that the player closes them as a player
    // would, through the overlay's close button.
    SandboxAds::DrawnByHost(true);
    Monkey::Watch watch(stdout);
    std::unique_ptr<engine::World> world = BuildGameWorld(content, worldOptions);
    // After the start-up: the first launch on a save clears the remote values it finds.
    MonkeyInterstitialsOn(seed);
    Monkey::MonkeyPlayer player(*world, seed);
    const double end = options.sim.minutes * 60;
    double before = 0; // game time of the worlds shut so far
    double restartWished = -1;
    int resizes = 0, deviceChanges = 0;
    const auto now = [&] { return before + world->Time().UnscaledTimeAsDouble(); };
    const auto frame = [&] {
        FitMonkeyScreen(*world);
        world->Frame();
        watch.AfterFrame(*world, now());
    };
    while (now() + 1e-9 < end) {
        using eKind = Monkey::MonkeyPlayer::Wish::eKind;
        const Monkey::MonkeyPlayer::Wish wish = player.BeforeFrame();
        auto* input = world->GetSystem<engine::InputSystem>();
        // The game sees the portrait column of the window, as the window host gives it.
        if (wish.kind == eKind::Resize) {
            const engine::ScreenFit fit = FitOf(wish.width, wish.height);
            input->PushScreenSize(fit.width, fit.height);
            ++resizes;
        } else if (wish.kind == eKind::Device && !devices.Devices.empty()) {
            const auto index =
                std::min(devices.Devices.size() - 1,
                         static_cast<size_t>(wish.pick * static_cast<double>(devices.Devices.size())));
            const DeviceProfile& device = devices.Devices[index];
            ApplyDeviceProfile(device);
            const engine::ScreenFit fit = FitOf(device.Width, device.Height);
            input->PushScreenSize(fit.width, fit.height);
            ++deviceChanges;
        } else if (wish.kind == eKind::Restart) {
            restartWished = now();
        }
        if (restartWished >= 0 && now() - restartWished > kQuietLimit)
            restartWished = -1;
        if (restartWished >= 0 && player.Idle() && watch.QuietForRestart(*world)) {
            restartWished = -1;
            watch.BeforeRestart(*world);
            const int width = input->ScreenWidth(), height = input->ScreenHeight();
            before = now();
            world.reset();
            worldOptions.screen = {{width, height}};
            worldOptions.seed = seed + static_cast<unsigned>(watch.Restarts()) + 1;
            world = BuildGameWorld(content, worldOptions);
            player.Attach(*world);
            const double launched = now();
            while (!MonkeyTrackStarted() && now() - launched < kStartLimit)
                frame();
            frame(); // the restored balls are queued by the start; they are counted after its frame
            watch.AfterRestart(*world, now(), MonkeyTrackStarted());
            continue;
        }
        frame();
    }

    const double wall = MonkeyWallClock() - wallStart;
    const auto& done = player.Done();
    std::printf("monkey: seed %u: %.0f game seconds in %.1f wall seconds; %d tracks won, %d restarts, %d "
                "resizes, %d device changes\n",
                seed, now(), wall, watch.Tracks(), watch.Restarts(), resizes, deviceChanges);
    std::printf("monkey: %d presses, %d taps, %d drags, %d random spots; ads: %d interstitials, %d rewarded, "
                "%d closes (%d early)\n",
                done.presses, done.taps, done.drags, done.spots, watch.Interstitials(), watch.Rewarded(),
                done.adsClosed, done.adsClosedEarly);
    std::string pressed;
    for (const auto& [name, count] : done.pressed)
        pressed += (pressed.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::printf("monkey: pressed %s\n", pressed.empty() ? "nothing" : pressed.c_str());
    watch.Log().Summarise();
    const int found = watch.Log().Total();
    std::printf("monkey: seed %u: %s\n", seed,
                found ? (std::to_string(found) + " violation(s)").c_str() : "clean");
    std::fflush(stdout);
    return found ? 1 : 0;
}

} // namespace app
