/*
 * Compares two snapshots of the game and describes each difference in a text of its own. Nothing
 * stops at the first difference, so one call reports money, level, upgrades, balls and platforms
 * together. Upgrades and platforms are matched by key in two passes: the first finds missing and
 * changed entries, the second only new ones, so no entry is told twice.
 */
#include "game/qa/monkey/RestartCheck.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace CorvaneSDKSlim::Monkey {
namespace {

// Levels 1, 1 and 3 become "1 1 3"; an empty list becomes "none", so the message never has a
// blank.
std::string Levels(const std::vector<int>& i_Levels) {
    std::string out;
    for (const int level : i_Levels)
        out += (out.empty() ? "" : " ") + std::to_string(level);
    return out.empty() ? "none" : out;
}

} // namespace

std::vector<std::string> CompareRestart(const GameState& i_Before, const GameState& i_After,
                                        long long i_MinimumMoney, float i_Tolerance) {
    std::vector<std::string> out;
    // With a minimum of 100, 40 coins before must be exactly 100 after, while 250 must stay 250.
    if (std::max(i_Before.money, i_MinimumMoney) != i_After.money)
        out.push_back(fmt::format("money {} before, {} after", i_Before.money, i_After.money));
    if (i_Before.level != i_After.level)
        out.push_back(fmt::format("level {} before, {} after", i_Before.level, i_After.level));
    for (const auto& [name, level] : i_Before.upgrades) {
        const auto it = i_After.upgrades.find(name);
        if (it == i_After.upgrades.end())
            out.push_back(fmt::format("upgrade {} at level {} before, missing after", name, level));
        else if (it->second != level)
            out.push_back(fmt::format("upgrade {} at level {} before, {} after", name, level, it->second));
    }
    for (const auto& [name, level] : i_After.upgrades)
        if (!i_Before.upgrades.count(name))
            out.push_back(fmt::format("upgrade {} at level {} after, missing before", name, level));
    // Compared position by position, so both lists must be sorted: 1 2 against 2 1 would count as
    // a difference.
    if (i_Before.balls != i_After.balls)
        out.push_back(
            fmt::format("balls {} before, {} after", Levels(i_Before.balls), Levels(i_After.balls)));
    for (const auto& [id, at] : i_Before.platforms) {
        const auto it = i_After.platforms.find(id);
        if (it == i_After.platforms.end()) {
            out.push_back(fmt::format("platform {} at {:.3f} {:.3f} before, missing after", id, at.x, at.y));
            continue;
        }
        // Straight-line distance, not per axis: 0.06 across and 0.08 up is 0.1 off, beyond the
        // default tolerance of 0.05.
        const float off = std::hypot(it->second.x - at.x, it->second.y - at.y);
        if (off > i_Tolerance)
            out.push_back(fmt::format("platform {} at {:.3f} {:.3f} before, {:.3f} {:.3f} after ({:.3f} off)",
                                      id, at.x, at.y, it->second.x, it->second.y, off));
    }
    for (const auto& [id, at] : i_After.platforms)
        if (!i_Before.platforms.count(id))
            out.push_back(fmt::format("platform {} at {:.3f} {:.3f} after, missing before", id, at.x, at.y));
    return out;
}

} // namespace CorvaneSDKSlim::Monkey
