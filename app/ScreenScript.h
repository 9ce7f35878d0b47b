#pragma once
// Development builds: reaching every screen from the command line. `--simulate KIND@SECONDS` runs
// one of the game manager's simulate operations at that game time (complete: the level completed;
// continue: the level failed with the revive offer; fail: the level failed for good), and
// `--open-screen NAME` opens a menu screen once the level has loaded (for screenshots and layout
// checks).
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct ScriptedSimulation {
    enum class Kind { Complete, Continue, Fail };
    Kind kind = Kind::Complete;
    double seconds = 0;
};

// "complete@S", "continue@S" or "fail@S" with S game seconds, 0 or more. Nothing on a malformed
// text, with what was wrong in `error`.
std::optional<ScriptedSimulation> ParseSimulation(const std::string& text, std::string& error);

class ScreenScript {
public:
    ScreenScript(std::vector<ScriptedSimulation> simulations, std::vector<std::string> openScreens,
                 bool quiet);

    bool Empty() const { return m_simulations.size() == m_nextSimulation && m_openScreens.empty(); }
    // Between frames. False (and a message on stderr) when a screen to open is not in the scene.
    bool Run(engine::World& world);

private:
    std::vector<ScriptedSimulation> m_simulations;
    size_t m_nextSimulation = 0;
    std::vector<std::string> m_openScreens; // opened after the first frame, then cleared
    bool m_quiet = false;
};

// The screens open at the end of the run, one "screen NAME" line each, in the order they opened.
std::string OpenScreensReport();

} // namespace app
