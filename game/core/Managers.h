#pragma once
#include "game/core/ManagersBase.h"

namespace CorvaneSDKSlim {

class Managers : public ManagersBase {
    BT_COMPONENT(Managers)
};

} // namespace CorvaneSDKSlim
