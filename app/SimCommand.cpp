/*
 * Registers the simulator's command-line options and drives one run around the world's frame loop.
 * Parsing fills the arguments, the CSV file is opened next, and a session is then built on the
 * world and called between frames. Each such call records the finished frame, checks for the end,
 * lets the autoplayer act on the coming frame and may print progress. The recorder holds the
 * figures that both the progress lines and the closing summary read. The length of a run is
 * counted in frames, while wall time serves only to pace the output and report speed.
 */
#include "app/SimCommand.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/scene/World.h"

namespace app {
namespace {

// A year of game time is far beyond any balance question and keeps the frame count exact.
constexpr double kMaxMinutes = 525600;
// Seconds of wall time between progress lines, so a fast run prints at most about four a second.
constexpr double kProgressWallGap = 0.25;

// The steady clock does not jump when the system time is changed. Its starting point is arbitrary,
// so only differences between two readings mean anything.
double WallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Clock(double seconds) {
    // The small addition keeps a sum such as 59.9999999999 from showing as 0:59 instead of 1:00.
    // 125 seconds print as 2:05 and 3725 as 1:02:05.
    const auto s = static_cast<long long>(std::floor(seconds + 1e-9));
    return s >= 3600 ? fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60)
                     : fmt::format("{}:{:02}", s / 60, s % 60);
}

std::string Plural(int n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}

std::string Bought(const CorvaneSDKSlim::SimRecorder::Purchases& p) {
    return fmt::format("{}, {}, {}, {}", Plural(p.balls, "ball", "balls"),
                       Plural(p.platforms, "platform", "platforms"), Plural(p.merges, "merge", "merges"),
                       Plural(p.nextTracks, "next track", "next tracks"));
}

} // namespace

void AddSimCommand(CLI::App& cli, SimArgs& args) {
    auto* sim = cli.add_subcommand(
        "sim", "Run the game headless with an autoplayer as fast as it goes and report how it fares");
    // --seed, --data-dir, --content and --fps belong to the main command and may follow `sim`.
    sim->fallthrough();
    sim->callback([&args] { args.requested = true; });
    sim->add_option("--minutes", args.minutes, "Minutes of game time to play (default 30)")
        ->check(CLI::Validator(
            [](std::string& v) {
                // A validator returns an empty string to accept the value and the message to
                // refuse it.
                double m = 0;
                try {
                    size_t used = 0;
                    m = std::stod(v, &used);
                    // stod stops at the first character it cannot use: for "12abc" it returns 12
                    // with 2 characters used out of 5, which is refused here.
                    if (used != v.size())
                        return std::string("must be a number of minutes");
                } catch (const std::exception&) {
                    return std::string("must be a number of minutes");
                }
                // stod also reads "nan" and "inf". A NaN makes both comparisons false, so it needs
                // the isfinite test to be refused.
                if (!std::isfinite(m) || m <= 0 || m > kMaxMinutes)
                    return fmt::format("must be more than 0 and at most {}", kMaxMinutes);
                return std::string();
            },
            ""))
        ->type_name("MINUTES");
    // The session dereferences the result of looking up this name without a check, so each name
    // accepted here must be one that StrategyNamed knows.
    sim->add_option("--strategy", args.strategy,
                    "greedy: buy the cheapest upgrade it can, place new platforms, tap to speed up; "
                    "idle: buy nothing, never tap; monkey: press, tap, drag, resize and restart at "
                    "random and check the game's rules every frame (default greedy)")
        ->type_name("NAME")
        ->check(CLI::IsMember({"greedy", "idle", "monkey"}));
    sim->add_option("--csv", args.csv, "Write one row per game second to this file")
        ->check(CLI::Validator(
            [](std::string& v) { return v.empty() ? std::string("needs a file name") : std::string(); }, ""))
        ->type_name("FILE");
}

// An empty optional means carry on, with or without a file. The caller keeps ownership of the
// stream; the session gets only a raw pointer, so the stream has to outlive it.
std::optional<int> SimSession::Open(const SimArgs& args, std::unique_ptr<std::ofstream>& csv) {
    if (args.csv.empty())
        return std::nullopt;
    csv = std::make_unique<std::ofstream>(args.csv, std::ios::out | std::ios::trunc);
    if (!*csv) {
        std::fprintf(stderr, "bouncetrack sim: --csv %s: cannot write the file (%s)\n", args.csv.c_str(),
                     std::strerror(errno));
        return 2;
    }
    return std::nullopt;
}

// The frame rate is read here to turn minutes into a frame count: 30 minutes at 60 frames a second
// end at frame 108000. The wall clock is initialised last, after the recorder and the player are
// built.
SimSession::SimSession(engine::World& world, const SimArgs& args, unsigned seed, std::ostream* csv,
                       bool quiet)
    : m_world(&world), m_args(args), m_seed(seed), m_quiet(quiet),
      m_endFrame(std::llround(args.minutes * 60.0 * world.Time().TargetFrameRate())),
      m_recorder(csv, world.Time().TargetFrameRate()),
      m_player(world, *CorvaneSDKSlim::AutoPlayer::StrategyNamed(args.strategy), seed),
      m_wallStart(WallNow()) {}

bool SimSession::BetweenFrames() {
    const std::int64_t frames = m_world->Time().FrameCount();
    // Before the first frame there is nothing to record yet, but the player still gets its turn.
    if (frames > 0)
        m_recorder.AfterFrame(frames);
    // The last frame is recorded before this test, and the player does not act once the end is
    // reached, so no input is made for a frame that will not run.
    if (frames >= m_endFrame)
        return true;
    m_player.BeforeFrame();
    Progress();
    return false;
}

void SimSession::Progress() {
    if (m_quiet)
        return;
    const std::int64_t frames = m_world->Time().FrameCount();
    // At 60 frames a second a game minute is 3600 frames, so frame 7200 is minute 2. The stored
    // minute starts at 0, which means the first minute prints nothing.
    const std::int64_t minute = frames / (60LL * m_world->Time().TargetFrameRate());
    if (minute == m_lastProgressMinute)
        return;
    const double wall = WallNow();
    // The minute is not marked as reported here, so later frames try again until the gap has
    // passed. The negative start value lets the first line through at once.
    if (m_lastProgress >= 0 && wall - m_lastProgress < kProgressWallGap)
        return;
    m_lastProgress = wall;
    m_lastProgressMinute = minute;
    const auto& row = m_recorder.LastRow();
    int balls = 0;
    for (const int n : row.ballsByLevel)
        balls += n;
    std::fprintf(stderr, "sim: %s of %s, level %d, money %d, income %.2f/s, %d balls, %d platforms\n",
                 Clock(m_recorder.Now()).c_str(), Clock(m_args.minutes * 60).c_str(), row.level, row.money,
                 row.income, balls, row.platforms);
}

void SimSession::PrintSummary() const {
    const double wallSeconds = WallNow() - m_wallStart;
    // A track still being played has no end of its own, so its duration is measured up to this
    // moment.
    const double now = m_recorder.Now();
    std::printf("sim: %s, seed %u: %s of game time in %.2f wall seconds, %.0f simulated seconds per wall "
                "second\n",
                m_args.strategy.c_str(), m_seed, Clock(now).c_str(), wallSeconds,
                wallSeconds > 0 ? now / wallSeconds : 0.0);
    int index = 0;
    for (const auto& track : m_recorder.Tracks()) {
        const double played = track.Duration(now);
        // A track that has only just started may have lasted no time; its income is then 0 rather
        // than a division by zero.
        const double income = played > 0 ? track.earned / played : 0;
        const std::string outcome =
            track.completed ? "completed in " + Clock(played) : "not completed after " + Clock(played);
        std::printf("sim: track %d (level %d, from %s): %s; mean income %.2f/s; bought %s\n", ++index,
                    track.level, Clock(track.started).c_str(), outcome.c_str(), income,
                    Bought(track.bought).c_str());
    }
    const auto all = m_recorder.TotalBought();
    const auto& done = m_player.Done();
    std::printf("sim: purchases %s (%d in all); %d taps, %d button presses, %d platform drags\n",
                Bought(all).c_str(), all.Total(), done.taps, done.clicks, done.drags);
    std::printf("sim: at the end: level %d, money %d\n", m_recorder.LastRow().level,
                m_recorder.LastRow().money);
}

} // namespace app
