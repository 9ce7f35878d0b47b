#pragma once
// Stand-in until the upgrade issue: only the purchase events the ball spawner and the
// platform set hear.
#include "game/core/GameEvents.h"

namespace CorvaneSDKSlim {

class UpgradeManager {
public:
    static inline engine::Event<> OnAddBallClick;
    static inline engine::Event<> OnMergeClick;
    static inline engine::Event<> OnAddPlatformClick;
    static inline engine::Event<> OnNextTrackClick;
};

} // namespace CorvaneSDKSlim
