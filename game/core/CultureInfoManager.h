#pragma once
// Sets the culture that number formatting follows, first of all managers.
#include "engine/scene/Component.h"
#include "game/core/ExecutionOrder.h"

namespace CorvaneSDKSlim {

class CultureInfoManager : public engine::Component {
    BT_COMPONENT(CultureInfoManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::CultureInfoManager)
public:
    void Awake() override;
};

} // namespace CorvaneSDKSlim
