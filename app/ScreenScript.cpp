/*
 * Opens menu screens and triggers level outcomes from a script given on the command line. Each
 * simulation text is parsed into a kind and a time, and the constructor sorts them. Run is meant
 * to be called again and again as the world advances: it opens the screens once, then fires the
 * simulations that have come due, with an index marking how far it has got. A separate report
 * lists the screens that are open.
 */
#include "app/ScreenScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuScreensRefs.h"

namespace app {
namespace {

using Kind = ScriptedSimulation::Kind;

// The simulate operations are the game manager's own (its debug shortcuts call them); a member
// pointer taken through a subclass reaches them without widening the class.
struct Simulations : CorvaneSDKSlim::GameManagerV1::GameManagerBase {
    static void Run(CorvaneSDKSlim::GameManagerV1::GameManagerBase& manager, Kind kind) {
        using Op = void (GameManagerBase::*)();
        // Though named through the subclass, these pointers have the base class's type, so they
        // can be applied to a manager that is not a Simulations object.
        const Op op = kind == Kind::Complete   ? &Simulations::SimulateLevelCompleted
                      : kind == Kind::Continue ? &Simulations::SimulateLevelFailedWithRevive
                                               : &Simulations::SimulateLevelFailed;
        (manager.*op)();
    }
};

const char* NameOf(Kind kind) {
    return kind == Kind::Complete ? "complete" : kind == Kind::Continue ? "continue" : "fail";
}

} // namespace

std::optional<ScriptedSimulation> ParseSimulation(const std::string& text, std::string& error) {
    const size_t at = text.rfind('@');
    const std::string kind = at == std::string::npos ? text : text.substr(0, at);
    ScriptedSimulation out;
    if (kind == "complete")
        out.kind = Kind::Complete;
    else if (kind == "continue")
        out.kind = Kind::Continue;
    else if (kind == "fail")
        out.kind = Kind::Fail;
    else {
        error = "expected complete@SECONDS, continue@SECONDS or fail@SECONDS, found \"" + text + "\"";
        return std::nullopt;
    }
    const std::string time = at == std::string::npos ? "" : text.substr(at + 1);
    char* end = nullptr;
    out.seconds = std::strtod(time.c_str(), &end);
    // The emptiness test is needed because strtod reads nothing from an empty text and leaves end
    // at its end, which would pass as 0. The end test refuses "5s", and isfinite refuses the "inf"
    // and "nan" that strtod accepts.
    if (time.empty() || end != time.c_str() + time.size() || !std::isfinite(out.seconds) || out.seconds < 0) {
        error = "the time of \"" + text + "\" must be game seconds, 0 or more";
        return std::nullopt;
    }
    return out;
}

ScreenScript::ScreenScript(std::vector<ScriptedSimulation> simulations, std::vector<std::string> openScreens,
                           bool quiet)
    : m_simulations(std::move(simulations)), m_openScreens(std::move(openScreens)), m_quiet(quiet) {
    // Run stops at the first entry that is not yet due, so it depends on this order. The stable
    // sort keeps entries with equal times in the order given.
    std::stable_sort(m_simulations.begin(), m_simulations.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
}

bool ScreenScript::Run(engine::World& world) {
    CorvaneSDKSlim::MenuManager& menus = CorvaneSDKSlim::MenuManager::Instance();
    // After the first frame: the level has loaded, so nothing of the start-up closes the screen.
    if (!m_openScreens.empty() && world.Time().FrameCount() >= 1) {
        for (const std::string& name : m_openScreens) {
            const CorvaneSDKSlim::MenuManagerV1::MenuScreensRefs* refs = menus.MenuScreensRefs.Get();
            // An unknown name ends the run with false; screens named before it have already been
            // opened.
            if (!refs || !refs->Find(name)) {
                std::fprintf(stderr, "bouncetrack: --open-screen %s: the scene has no screen of that name\n",
                             name.c_str());
                return false;
            }
            menus.OpenMenuScreen(name, false);
            if (!m_quiet)
                std::printf("opened screen %s\n", name.c_str());
        }
        // Emptying the list is what keeps later calls from opening the screens again.
        m_openScreens.clear();
    }
    const double now = world.Time().UnscaledTimeAsDouble();
    // The small tolerance covers rounding in summed frame times: an entry at 0.3 still fires when
    // the clock reads 0.29999999999999993. The loop lets one long frame fire several entries.
    while (m_nextSimulation < m_simulations.size() && m_simulations[m_nextSimulation].seconds <= now + 1e-9) {
        const ScriptedSimulation& s = m_simulations[m_nextSimulation++];
        Simulations::Run(CorvaneSDKSlim::GameManager::Instance(), s.kind);
        if (!m_quiet)
            std::printf("simulated %s at %.3f s\n", NameOf(s.kind), now);
    }
    return true;
}

std::string OpenScreensReport() {
    std::string out;
    // Without a menu manager the report is empty, the same as when no screen is open.
    if (CorvaneSDKSlim::MenuManager::IsInstanceNull())
        return out;
    for (const std::string& name : CorvaneSDKSlim::MenuManager::Instance().OpenedScreens)
        out += "screen " + name + "\n";
    return out;
}

} // namespace app
