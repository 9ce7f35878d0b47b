#pragma once
// The command line of the bouncetrack executable.
#include <optional>
#include <string>

#include <vector>

#include "app/AnalyticsCommand.h"
#include "app/ClickScript.h"
#include "app/PrefsCommand.h"
#include "app/QAReportCommand.h"
#include "app/RemoteCommand.h"
#include "app/ScreenScript.h"
#include "app/SimCommand.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<long long> frames; // stop after this many frames
    std::optional<double> seconds;   // stop after this much game time
    int fps = 60;
    std::string dataDir;          // empty: the platform default
    std::optional<unsigned> seed; // none: 1 on the virtual clock, a fresh one for real play
    bool quiet = false;
    std::string contentDir;    // empty: found next to the executable or the sources
    bool watchContent = false; // development builds: reload the configuration on change
    // The window host's options.
    int width = 540; // window (or screenshot) size in pixels; portrait by default
    int height = 960;
    std::string screenshot; // write the last frame to this PNG and stop
    std::string device;     // a phone profile of content/config/Devices.json, or "list"
    bool stats = false;     // print draw calls, triangles and frame times at the end
    // Headless: 20 balls on a fresh in-memory save for 10 game minutes (or --seconds), then whether
    // every ball kept looping; the exit code is 1 if not.
    bool ballsCheck = false;
    // Development builds: print what the save holds after each frame that changed it, and the track
    // the level started with (see TrackReport.h); for the reliability scripts.
    bool reportSaves = false;
    // Development builds: buttons clicked by name at game times (--click NAME@SECONDS), and what the
    // session built printed at the end (--session-report).
    std::vector<ScriptedClick> clicks;
    bool sessionReport = false;
    // One line per ad event on standard output (see game/ads/AdsLog.h).
    bool adsLog = false;
    // Development builds: the game manager's simulate operations at game times (--simulate
    // KIND@SECONDS) and screens opened at the start (--open-screen NAME).
    std::vector<ScriptedSimulation> simulations;
    std::vector<std::string> openScreens;
    PrefsArgs prefs; // `bouncetrack prefs ...`: the save inspector instead of the game
    SimArgs sim;     // `bouncetrack sim ...`: the balance simulator, headless
    // `bouncetrack qa-report show FILE` (development builds)
    QAReportArgs qaReport;
    // `bouncetrack remote ...`: the remote configuration values instead of the game
    RemoteArgs remote;
    // `bouncetrack analytics ...`: the analytics outbox instead of the game
    AnalyticsArgs analytics;
};

// Parses argv. Returns an exit code when the program should stop at once (--help, --version, bad
// options: the message has been printed), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

} // namespace app
