#pragma once
// Stand-in until the input issue: the manager exists at its place in the start-up order and reads
// no input yet.
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class InputManager : public Singleton<InputManager> {
    BT_COMPONENT(InputManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::InputManager)
};

} // namespace CorvaneSDKSlim
