#pragma once
// The game's analytics manager: the SDK's behaviour, with the level counted as the player sees it.
#include "game/analytics/AnalyticsManagerBase.h"
#include "game/core/ExecutionOrder.h"

namespace CorvaneSDKSlim {

class AnalyticsManager : public AnalyticsManagerBase {
    BT_COMPONENT(AnalyticsManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::AnalyticsManager)
public:
    // The stored level already counts from 1 (PlayerLevel): adding 1 would report the first track
    // as "02" and ask for the rating one level early.
    AnalyticsManager() { IsCurrentLevelZeroBased = false; }
};

} // namespace CorvaneSDKSlim
