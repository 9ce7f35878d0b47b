#pragma once
// Where the player's coins come from and where they go, told as it happens: a purchase that paid,
// and a reward that was granted (its coins may still be flying to the counter when it is raised).
// The balls' earnings are Ball::OnBallEarn. Development tools (the balance simulator, the monkey
// player) keep their books from these events and compare them with the money.
#include "engine/events/Event.h"

namespace CorvaneSDKSlim {

struct CoinLedger {
    // The coins a purchase took.
    static inline engine::Event<int> OnPaid;
    // The coins a reward grants: a level's reward, a rewarded video's, the starting coins a track
    // tops the money up to.
    static inline engine::Event<int> OnRewarded;
};

} // namespace CorvaneSDKSlim
