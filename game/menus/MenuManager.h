#pragma once
// The game's menu manager: the SDK's, unchanged.
#include "game/core/ExecutionOrder.h"
#include "game/menus/MenuManagerBase.h"

namespace CorvaneSDKSlim {

class MenuManager : public MenuManagerV1::MenuManagerBase {
    BT_COMPONENT(MenuManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::MenuManager)
public:
    void Start() override { MenuManagerBase::Start(); }
};

} // namespace CorvaneSDKSlim
