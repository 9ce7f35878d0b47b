#pragma once
// The HUD shows whenever no full-screen screen (a menu screen, a full-screen ad) is open. Screens
// fade in and out, so the HUD may be missing for a moment after the last one closed; missing for
// longer than the grace is a fault, told once until the HUD is back.
#include <optional>
#include <string>

#include "game/qa/monkey/LastingFault.h"

namespace CorvaneSDKSlim::Monkey {

class HudCheck {
public:
    explicit HudCheck(double i_GraceSeconds = 3) : m_Missing(i_GraceSeconds) {}

    // `i_Hud` says what the HUD looks like when it is not shown ("alpha 0", "inactive").
    std::optional<std::string> Observe(double i_Now, bool i_ScreenOpen, bool i_HudShown,
                                       const std::string& i_Hud);
    void Restarted() { m_Missing.Reset(); }

private:
    LastingFault m_Missing; // nothing covers the game and the HUD is not shown
};

} // namespace CorvaneSDKSlim::Monkey
