#pragma once
// The registry's interaction member. The game shows no rate-us pop-up, so both calls do nothing.
#include "engine/scene/Component.h"

namespace CorvaneSDKSlim {

class InteractionManager : public engine::Component {
    BT_COMPONENT(InteractionManager)
public:
    void ShowRateUsPopup() {}
    void CloseRateUsPopup() {}
};

} // namespace CorvaneSDKSlim
