#pragma once
// Stand-in until the player-interaction issue: only the speed-up events the ball spawner hears.
#include "game/core/GameEvents.h"

namespace CorvaneSDKSlim {

class Player {
public:
    // Every tap that speeds the game up, and the time scale back at 1.
    static inline engine::Event<> OnSpeedUp;
    static inline engine::Event<> OnSpeedReset;
};

} // namespace CorvaneSDKSlim
