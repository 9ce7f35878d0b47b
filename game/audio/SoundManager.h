#pragma once
// The game's sound manager; it changes nothing of the SDK's.
#include "game/audio/SoundManagerBase.h"
#include "game/core/ExecutionOrder.h"

namespace CorvaneSDKSlim {

class SoundManager : public SoundManagerV1::SoundManagerBase {
    BT_COMPONENT(SoundManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::SoundManager)
};

} // namespace CorvaneSDKSlim
