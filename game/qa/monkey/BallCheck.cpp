/*
 * Feeds the mismatch between balls in play and balls owned to a LastingFault and words the result;
 * while i_Counting is false the mismatch is treated as over, so the settle time starts afresh.
 */
#include "game/qa/monkey/BallCheck.h"

#include <fmt/format.h>

#include "game/qa/monkey/ViolationLog.h"

namespace CorvaneSDKSlim::Monkey {

std::optional<std::string> BallCheck::Observe(double i_Now, bool i_Counting, int i_InPlay, int i_Owned) {
    if (!m_Differ.Due(i_Now, i_Counting && i_InPlay != i_Owned))
        return std::nullopt;
    return fmt::format("{} ball(s) in play but the save owns {}, since {}", i_InPlay, i_Owned,
                       Clock(m_Differ.Since()));
}

} // namespace CorvaneSDKSlim::Monkey
