/*
 * Turns argv into an Options in two stages. CLI11 first parses and range-checks the words, writing
 * some values straight into `out` and holding others in locals. After that come the rules that
 * span several options: tools refused outside development builds, options that clash, script texts
 * to parse and limits to fill in. The first broken rule prints one message to stderr and ends with
 * 2; help and version end with CLI11's 0. An empty result tells the caller to go on.
 */
#include "app/Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <regex>

#include <CLI/CLI.hpp>

namespace app {
namespace {

// Lists the main options `names` at the end of the help of `command` and of each of its actions.
void ShowMainOptions(CLI::App& cli, const char* command, std::initializer_list<const char*> names) {
    std::string text = "Also takes these options of bouncetrack itself:\n";
    for (const char* name : names) {
        // CLI11 throws when the name is not registered, so this function has to run after the
        // options and the command it names were added.
        const CLI::Option* option = cli.get_option(name);
        std::string left = "  " + std::string(name) + " " + option->get_type_name();
        // Descriptions start at column 30, or one space after a longer left part. "  --seed N" has
        // 10 characters and is padded to 30; a left part of 35 becomes 36.
        left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
        text += left + option->get_description() + "\n";
    }
    // A std::function, because the lambda calls itself to go down the tree. The filter that
    // accepts everything matters: without one, get_subcommands returns the commands that were
    // parsed, and none have been yet.
    const std::function<void(CLI::App*)> show = [&](CLI::App* app) {
        app->footer(text);
        for (CLI::App* sub : app->get_subcommands([](CLI::App*) { return true; }))
            show(sub);
    };
    show(cli.get_subcommand(command));
}

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"bouncetrack - an idle arcade game of balls, platforms and upgrades", "bouncetrack"};
    cli.set_version_flag("--version", std::string("bouncetrack ") + BT_VERSION);
    cli.add_flag("--headless", out.headless, "Run without a window or sound, on the virtual clock");
    // `frames`, `seconds` and `seed` are parsed into locals and copied to the optionals of `out`
    // at the end if the option was given. That keeps "not given" apart from a given 0, and from
    // the seed's starting value 1.
    long long frames = 0;
    double seconds = 0;
    // Plain decimal numbers only: CLI11 would also take "0x10" (16), "nan", "inf" or negative ones,
    // and a count of frames past the range of its type.
    const CLI::Validator secondsNumber(
        [](std::string& v) {
            // The pattern takes "12", "12.", ".5" and "1e3" and refuses "-1". "1e999" matches it
            // too, but strtod turns that into infinity, so the finite check is needed as well.
            static const std::regex decimal(R"(([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
            const bool number =
                std::regex_match(v, decimal) && std::isfinite(std::strtod(v.c_str(), nullptr));
            // To CLI11 an empty string from a validator means the value is accepted; other text is
            // the error message.
            return number ? std::string() : std::string("must be a decimal number of seconds, 0 or more");
        },
        "");
    const CLI::Validator framesNumber(
        [](std::string& v) {
            // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE
            // would refuse a good number. 9223372036854775808 is all digits and is caught by this
            // check alone.
            errno = 0;
            const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
            if (digits)
                std::strtoll(v.c_str(), nullptr, 10);
            return digits && errno != ERANGE
                       ? std::string()
                       : std::string("must be a whole number of frames from 0 to 9223372036854775807");
        },
        "");
    auto* framesOpt =
        cli.add_option("--frames", frames, "Stop after N frames")->type_name("N")->check(framesNumber);
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")
                           ->type_name("S")
                           ->check(secondsNumber);
    // The empty description keeps CLI11 from adding the range to the type name in the help, where
    // the option's own text gives it already. The check itself stays in force.
    cli.add_option("--fps", out.fps, "Target frame rate, 1 to 1000 (default 60)")
        ->type_name("N")
        ->check(CLI::Range(1, 1000).description(""));
    cli.add_option("--data-dir", out.dataDir,
                   "Folder for the saved progress (default: the user's data folder)")
        ->type_name("DIR");
    unsigned seed = 1;
    auto* seedOpt = cli.add_option("--seed", seed,
                                   "Seed of the game's random source (default: 1 for headless runs and "
                                   "screenshots, a fresh seed for play)")
                        ->type_name("N");
    cli.add_flag("--quiet", out.quiet, "Print nothing but errors");
    cli.add_option("--content", out.contentDir, "Run on another content folder (default: the game's own)")
        ->type_name("DIR");
    cli.add_flag("--watch-content", out.watchContent,
                 "Reload the configuration when its files change (development builds)");
    // The pointer is kept because `*shotOpt` tells whether the option was given, which an empty
    // `out.screenshot` cannot: the user may have passed an empty name.
    auto* shotOpt =
        cli.add_option("--screenshot", out.screenshot,
                       "Render the frames (--frames N, default 1) on the virtual clock, write the last "
                       "one to this PNG file and stop")
            ->type_name("FILE");
    cli.add_option("--width", out.width, "Window width in pixels, 16 to 8192 (default 540)")
        ->type_name("PIXELS")
        ->check(CLI::Range(16, 8192).description(""));
    cli.add_option("--height", out.height, "Window height in pixels, 16 to 8192 (default 960)")
        ->type_name("PIXELS")
        ->check(CLI::Range(16, 8192).description(""));
    cli.add_option("--device", out.device,
                   "Take the window size, safe area and density of a phone (NAME, or 'list' to print them)")
        ->type_name("NAME");
    cli.add_flag("--stats", out.stats, "Print draw calls, triangles and frame times when the run ends");
    cli.add_flag(
        "--balls-check", out.ballsCheck,
        "With --headless: run 20 balls for 10 game minutes (or --seconds) on a fresh save and check that "
        "every ball keeps looping and the money matches the earnings");
    cli.add_flag("--report-saves", out.reportSaves,
                 "Print a 'saved:' line whenever the saved money or track changes and a 'restored:' line "
                 "when the level starts (development builds; for scripts/crash-check)");
    // Collected as raw text and parsed after cli.parse, so that a player's build can refuse the
    // option itself before looking at what it says.
    std::vector<std::string> clicks;
    cli.add_option("--click", clicks,
                   "Development builds: click the button of that object name at that game time "
                   "(NAME@SECONDS, repeatable)")
        ->type_name("NAME@SECONDS");
    cli.add_flag("--session-report", out.sessionReport,
                 "Development builds: print the money, upgrades, balls and platforms when the run ends");
    cli.add_flag("--ads-log", out.adsLog,
                 "Print one line per ad event: requests, loads, load failures with the next retry, shows, "
                 "rewards, closes, show failures and rewarded-video availability changes");
    std::vector<std::string> simulations;
    cli.add_option("--simulate", simulations,
                   "Development builds: at that game time complete the level, fail it with the revive "
                   "offer, or fail it for good (complete@SECONDS, continue@SECONDS, fail@SECONDS; "
                   "repeatable)")
        ->type_name("KIND@SECONDS");
    cli.add_option("--open-screen", out.openScreens,
                   "Development builds: open the menu screen of that name once the level has loaded "
                   "(Screen_Welcome, Screen_LevelCompleted, ...; repeatable)")
        ->type_name("SCREEN");
    // These bind to members of `out` and fill them during cli.parse. They must come before the
    // lookups by name below, which throw on an unknown command.
    AddPrefsCommand(cli, out.prefs);
    AddRemoteCommand(cli, out.remote);
    AddAnalyticsCommand(cli, out.analytics);
    AddQAReportCommand(cli, out.qaReport);
    AddSimCommand(cli, out.sim);
#ifndef BT_DEVELOPMENT
    // A player's build refuses the development tools; its help does not offer them.
    for (const char* name :
         {"--watch-content", "--report-saves", "--click", "--session-report", "--simulate", "--open-screen"})
        cli.get_option(name)->group("");
    cli.get_subcommand("qa-report")->group("");
#endif
    // The commands take some of the game's options too, before or after their own words.
    ShowMainOptions(cli, "prefs", {"--data-dir"});
    ShowMainOptions(cli, "remote", {"--data-dir", "--content"});
    ShowMainOptions(cli, "analytics", {"--data-dir", "--content"});
    ShowMainOptions(cli, "sim", {"--seed", "--data-dir", "--content", "--fps", "--quiet"});
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints help and version to stdout with code 0, real errors to stderr.
        if (e.get_exit_code() == 0)
            return cli.exit(e);
        // CLI11 has a different exit code for each kind of error; they are folded into 2, the code
        // of the other refusals here.
        std::cerr << "bouncetrack: " << e.what() << "\nRun 'bouncetrack --help' for the options.\n";
        return 2;
    }
#ifndef BT_DEVELOPMENT
    // An empty group hides an option from the help but does not stop it from being parsed, so its
    // use has to be refused here. A new development option needs an entry both in the list above
    // and in this one.
    for (const auto& [flag, given] :
         {std::pair{"--watch-content", out.watchContent}, std::pair{"--click", !clicks.empty()},
          std::pair{"--session-report", out.sessionReport}, std::pair{"--report-saves", out.reportSaves},
          std::pair{"--simulate", !simulations.empty()},
          std::pair{"--open-screen", !out.openScreens.empty()}})
        if (given) {
            std::cerr << "bouncetrack: " << flag << " is only available in development builds\n";
            return 2;
        }
    if (!out.qaReport.action.empty()) {
        std::cerr << "bouncetrack: qa-report is only available in development builds\n";
        return 2;
    }
#endif
    if (out.sim.requested) {
        // The first match wins, so `--frames 10 --seconds 5 sim` names just --frames.
        const char* clash = *framesOpt       ? "--frames (it runs --minutes of game time)"
                            : *secondsOpt    ? "--seconds (it runs --minutes of game time)"
                            : *shotOpt       ? "--screenshot (it runs headless)"
                            : out.ballsCheck ? "--balls-check"
                                             : nullptr;
        if (clash) {
            std::cerr << "bouncetrack: sim cannot be combined with " << clash << "\n";
            return 2;
        }
        // Set after the clash check and before the screenshot check below. In another order, `sim`
        // with --screenshot would be told off for a --headless the user did not type.
        out.headless = true;
    }
    for (const std::string& text : clicks) {
        std::string error;
        // The scripts keep the order of the command line; nothing here sorts them by time. The
        // first text that does not parse ends the program.
        const auto click = ParseClick(text, error);
        if (!click) {
            std::cerr << "bouncetrack: --click: " << error << "\n";
            return 2;
        }
        out.clicks.push_back(*click);
    }
    for (const std::string& text : simulations) {
        std::string error;
        const auto simulation = ParseSimulation(text, error);
        if (!simulation) {
            std::cerr << "bouncetrack: --simulate: " << error << "\n";
            return 2;
        }
        out.simulations.push_back(*simulation);
    }
    // An Option converts to true when it appeared on the command line. This copy must come before
    // the checks below, which read `out.frames` and `out.seconds`.
    if (*framesOpt)
        out.frames = frames;
    if (*seedOpt)
        out.seed = seed;
    if (*secondsOpt)
        out.seconds = seconds;
    if (out.ballsCheck) {
        if (!out.headless) {
            std::cerr << "bouncetrack: --balls-check runs headless; add --headless\n";
            return 2;
        }
        if (!out.dataDir.empty()) {
            std::cerr
                << "bouncetrack: --balls-check runs on a fresh save of its own; it cannot be combined with "
                   "--data-dir\n";
            return 2;
        }
        // Tests whether a limit was given, not its value: `--frames 0` counts as one, and the
        // default of 600 seconds (10 game minutes) is then left out.
        if (!out.frames && !out.seconds)
            out.seconds = 600;
    }
    if (*shotOpt) {
        if (out.headless) {
            std::cerr << "bouncetrack: --screenshot needs a window; it cannot be combined with --headless\n";
            return 2;
        }
        if (out.screenshot.empty()) {
            std::cerr << "bouncetrack: --screenshot needs a file name\n";
            return 2;
        }
        // With `--seconds 2` alone the frame count stays empty and the time limit ends the run.
        if (!out.frames && !out.seconds)
            out.frames = 1;
        // The validator of --frames allows 0, but a picture needs a rendered frame, so
        // `--screenshot a.png --frames 0` is refused here.
        if (out.frames && *out.frames < 1) {
            std::cerr << "bouncetrack: --screenshot needs at least one frame (--frames 1 or more)\n";
            return 2;
        }
    }
    return std::nullopt;
}

} // namespace app
