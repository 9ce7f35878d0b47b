#pragma once
// The analytics hooks of the game flow. This build reports to no analytics service: the hooks
// send nothing.
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class AnalyticsManager : public Singleton<AnalyticsManager> {
    BT_COMPONENT(AnalyticsManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::AnalyticsManager)
public:
    virtual void LevelLoaded() {}
    virtual void LevelStarted() {}
    virtual void LevelCompleted() {}
    virtual void LevelFailed() {}
    virtual void LevelContinued() {}
};

} // namespace CorvaneSDKSlim
