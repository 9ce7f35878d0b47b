/*
 * Reports a HUD that stays hidden with nothing covering it; an open screen ends the running wait,
 * so the full grace applies again once it closes.
 */
#include "game/qa/monkey/HudCheck.h"

#include <fmt/format.h>

#include "game/qa/monkey/ViolationLog.h"

namespace CorvaneSDKSlim::Monkey {

std::optional<std::string> HudCheck::Observe(double i_Now, bool i_ScreenOpen, bool i_HudShown,
                                             const std::string& i_Hud) {
    if (!m_Missing.Due(i_Now, !i_ScreenOpen && !i_HudShown))
        return std::nullopt;
    return fmt::format("no screen is open and the HUD is not shown ({}) since {}", i_Hud,
                       Clock(m_Missing.Since()));
}

} // namespace CorvaneSDKSlim::Monkey
