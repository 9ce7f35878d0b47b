#pragma once
// No ball is lost: while a track is played, the balls in play (in the pipe, on the track, waiting
// to enter) are the balls the save says the player owns. A merge or a purchase changes both within
// a frame or two; a difference that lasts longer than the settle time is a fault, told once until
// the two agree again.
#include <optional>
#include <string>

#include "game/qa/monkey/LastingFault.h"

namespace CorvaneSDKSlim::Monkey {

class BallCheck {
public:
    explicit BallCheck(double i_SettleSeconds = 5) : m_Differ(i_SettleSeconds) {}

    // Every frame; `i_Counting` is false while no track is played (a level switch, a restart).
    std::optional<std::string> Observe(double i_Now, bool i_Counting, int i_InPlay, int i_Owned);

private:
    LastingFault m_Differ;
};

} // namespace CorvaneSDKSlim::Monkey
