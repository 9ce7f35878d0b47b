#pragma once
// The full-screen press surface: forwards the press and the release of the button on its object to
// the input manager, once each. Stands where the HUD's "Input" button will.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace CorvaneSDKSlim {

class InputSurface : public engine::Component {
    BT_COMPONENT(InputSurface)
public:
    void OnEnable() override;
    void OnDisable() override;

    void InputDown(const engine::PointerEventData& i_Data);
    void InputUp(const engine::PointerEventData& i_Data);
};

} // namespace CorvaneSDKSlim
