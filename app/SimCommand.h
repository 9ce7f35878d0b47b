#pragma once
// `bouncetrack sim`: the balance simulator. Runs the real game headless on the virtual clock, as
// fast as the machine allows, with an autoplayer that plays through the game's own input; writes a
// row per game second to a CSV file when asked, a progress line to stderr while it runs and a
// summary to stdout at the end. The main command's --seed, --data-dir, --content and --fps apply.
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "game/qa/AutoPlayer.h"
#include "game/qa/SimRecorder.h"

namespace CLI {
class App;
}
namespace engine {
class World;
}

namespace app {

struct SimArgs {
    bool requested = false;
    double minutes = 30; // of game time
    std::string strategy = "greedy";
    std::string csv; // empty: no CSV
};

// Adds the `sim` subcommand and its options to `cli`; the parsed request lands in `args`.
void AddSimCommand(CLI::App& cli, SimArgs& args);

// One simulator run around the world's frame loop.
class SimSession {
public:
    // Opens the CSV file. Returns the exit code (2, with the message printed) when it cannot.
    static std::optional<int> Open(const SimArgs& args, std::unique_ptr<std::ofstream>& csv);

    // Call after the start-up scene is built and before the first frame.
    SimSession(engine::World& world, const SimArgs& args, unsigned seed, std::ostream* csv, bool quiet);

    // Between frames (also before the first one). True once the run has reached its game time.
    bool BetweenFrames();
    // The summary, to stdout. The wall time counts from the session's start (content loading and
    // start-up are not part of the simulation's pace).
    void PrintSummary() const;

private:
    void Progress();

    engine::World* m_world;
    SimArgs m_args;
    unsigned m_seed;
    bool m_quiet;
    std::int64_t m_endFrame;
    CorvaneSDKSlim::SimRecorder m_recorder;
    CorvaneSDKSlim::AutoPlayer m_player;
    double m_wallStart;
    double m_lastProgress = -1;
    std::int64_t m_lastProgressMinute = 0;
};

} // namespace app
