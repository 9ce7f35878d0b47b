/*
 * Times how long each screen stays in sight, and how long each listed screen stays out of sight,
 * and reports a name once when it passes its bound. Both timers use the same routine on separate
 * maps, which carry the start times from frame to frame.
 */
#include "game/qa/monkey/ScreenCheck.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/qa/monkey/ViolationLog.h"

namespace CorvaneSDKSlim::Monkey {
namespace {

bool Has(const std::vector<std::string>& i_Names, const std::string& i_Name) {
    return std::find(i_Names.begin(), i_Names.end(), i_Name) != i_Names.end();
}

} // namespace

std::vector<std::string> ScreenCheck::Observe(double i_Now, const std::vector<std::string>& i_Shown,
                                              const std::vector<std::string>& i_Listed) {
    std::vector<std::string> hidden;
    for (const std::string& name : i_Listed)
        if (!Has(i_Shown, name))
            hidden.push_back(name);
    std::vector<std::string> found;
    const auto track = [&](std::map<std::string, Since>& since, const std::vector<std::string>& now,
                           double bound, const char* what) {
        // A name that is gone loses its entry, so its next appearance starts a new time and can be
        // told again.
        for (auto it = since.begin(); it != since.end();)
            it = Has(now, it->first) ? std::next(it) : since.erase(it);
        for (const std::string& name : now) {
            // try_emplace leaves an existing entry alone, so `at` stays the first frame the name
            // was seen.
            Since& s = since.try_emplace(name, Since{i_Now, false}).first->second;
            // The bound itself still passes: hidden since 10 with a bound of 3, a screen is fine
            // at 13 and told at 13.1.
            if (s.told || i_Now - s.at <= bound)
                continue;
            s.told = true;
            found.push_back(fmt::format("{} {} since {}", name, what, Clock(s.at)));
        }
    };
    track(m_Shown, i_Shown, m_Bounds.longestOpen, "open and not closed");
    track(m_Hidden, hidden, m_Bounds.hiddenListed, "listed open but out of sight (hidden without its close)");
    return found;
}

} // namespace CorvaneSDKSlim::Monkey
