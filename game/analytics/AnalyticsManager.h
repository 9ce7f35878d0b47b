#pragma once
// The game's analytics manager: the SDK's behaviour unchanged.
#include "game/analytics/AnalyticsManagerBase.h"
#include "game/core/ExecutionOrder.h"

namespace CorvaneSDKSlim {

class AnalyticsManager : public AnalyticsManagerBase {
    BT_COMPONENT(AnalyticsManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::AnalyticsManager)
};

} // namespace CorvaneSDKSlim
