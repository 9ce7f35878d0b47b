#pragma once
// Stand-in until the input issue: the registry's interaction member exists and does nothing.
#include "engine/scene/Component.h"

namespace CorvaneSDKSlim {

class InteractionManager : public engine::Component {
    BT_COMPONENT(InteractionManager)
public:
    void ShowRateUsPopup() {}
    void CloseRateUsPopup() {}
};

} // namespace CorvaneSDKSlim
