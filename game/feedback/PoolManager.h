#pragma once
// The game's pool: the SDK's, unchanged.
#include "game/core/ExecutionOrder.h"
#include "game/feedback/PoolManagerBase.h"

namespace CorvaneSDKSlim {

class PoolManager : public PoolManagerBase {
    BT_COMPONENT(PoolManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::PoolManager)
};

} // namespace CorvaneSDKSlim
