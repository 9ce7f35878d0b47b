#pragma once
// Drives the camera target's rail cart at the configured rotation speed, read every frame so a
// change at run time applies at once.
#include "engine/camera/DollyCart.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace CorvaneSDKSlim {

class TargetRotor : public engine::Component {
    BT_COMPONENT(TargetRotor)
public:
    float m_initialPosition = 0;
    engine::Ref<engine::DollyCart> m_DollyCart;

    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;
    void Update() override;
};

} // namespace CorvaneSDKSlim
