#pragma once
// Development builds: scripted clicks on the game's buttons from the command line, for sessions
// that must play the same way every time (`--click NAME@SECONDS`, repeatable). A click goes
// through the button like a tap: press, release and click, which the button ignores while it is
// greyed out or hidden, as it would a real tap.
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct ScriptedClick {
    std::string name; // the button's object name
    double seconds = 0;
};

// "NAME@SECONDS": the name before the last '@', game seconds (0 or more) after it. Nothing on a
// malformed text, with what was wrong in `error`.
std::optional<ScriptedClick> ParseClick(const std::string& text, std::string& error);

class ClickScript {
public:
    // Clicks run in time order; clicks at the same time in the order given.
    explicit ClickScript(std::vector<ScriptedClick> clicks, bool quiet);

    bool Empty() const { return m_clicks.empty(); }
    // Between frames: performs the clicks whose time has come and prints one line for each. False
    // (and a message on stderr) when a click names no button of the scene: the script is wrong.
    bool Run(engine::World& world);

private:
    std::vector<ScriptedClick> m_clicks;
    size_t m_next = 0;
    bool m_quiet = false;
};

} // namespace app
