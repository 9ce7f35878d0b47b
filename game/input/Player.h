#pragma once
// Stand-in until the player-interaction issue: only the speed-up events the ball spawner hears and
// the drag events the platform set hears.
#include "game/core/GameEvents.h"

namespace CorvaneSDKSlim {

class Player {
public:
    // Every tap that speeds the game up, and the time scale back at 1.
    static inline engine::Event<> OnSpeedUp;
    static inline engine::Event<> OnSpeedReset;
    // A platform was grabbed; every release, with or without a grab.
    static inline engine::Event<> OnPlatformDragStarted;
    static inline engine::Event<> OnPlatformDragFinished;
};

} // namespace CorvaneSDKSlim
