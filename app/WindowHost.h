#pragma once
// The window host: an SDL window with GL rendering, real input, frame pacing, screenshots and
// frame statistics around the world's frame loop. The headless host is the plain loop in main.
#include <chrono>
#include <functional>
#include <optional>

#include "app/Options.h"

#include "engine/device/Screen.h"
#include "engine/device/ScreenFit.h"

namespace engine {
class InputSystem;
class World;
struct View;
} // namespace engine

namespace app {

// Headless runs and screenshots use the virtual clock, so they come out the same every time.
bool UsesVirtualClock(const Options& options);

// The portrait the game is laid out for (the canvases' reference resolution): a wider window
// shows it as a column of the full height.
constexpr float kDesignAspect =
    static_cast<float>(engine::Screen::kDefaultWidth) / static_cast<float>(engine::Screen::kDefaultHeight);
// The part of a window (or headless screen) of that size the game lives in.
engine::ScreenFit FitOf(int width, int height);

// The main camera turns pointer pixels into rays and the HUD places things by the screen size:
// both must know the screen the pointer is on (the column of the window, or of the headless
// screen of the options), not a size of their own. Called before each frame.
void FitToScreen(engine::World& world, const engine::InputSystem* input);

// What the process did before the window host took over: from main's start, the content read and
// the world built.
struct StartupBefore {
    std::chrono::steady_clock::time_point start;
    double contentMs = 0;
};

// Runs frames until `done` says so or the window is closed; writes the screenshot and prints the
// statistics (and the start-up split) when asked. Returns the process exit code (0, or 1 with a
// message on stderr).
int RunWindowed(const Options& options, engine::World& world, const std::function<bool()>& done,
                const StartupBefore& before);

// Runs frames on the virtual clock, as fast as they go, with no window; prints frame times with
// --stats. Returns the process exit code.
// A windowed run checks for a display before the save is opened and the game wakes, so a start
// that cannot show a window counts no launch and sends nothing. Returns the exit code when there is
// none (the message has been printed).
std::optional<int> CheckDisplay(const Options& options);

int RunHeadless(const Options& options, engine::World& world, const std::function<bool()>& done);

// The eye to render from: the main camera and its lens; else a root object "Main Camera" seen with a
// 60 degree lens; else the default view.
engine::View CurrentView(engine::World& world);

} // namespace app
