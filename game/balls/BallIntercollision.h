#pragma once
// Whether balls collide with one another: collisions between two objects on the Ball layer are
// ignored unless the configuration's IsBallIntercollision is on. Applied when enabled and again at
// every game reset; a settings toggle, when there is one, shows the current value.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Toggle;
}

namespace CorvaneSDKSlim {

class BallIntercollision : public engine::Component {
    BT_COMPONENT(BallIntercollision)
public:
    engine::Ref<engine::Toggle> m_Toggle;

    // Writes the configuration field and applies it at once.
    void SetBallIntercollision(bool i_value);
    void UpdateBallLayerCollision();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace CorvaneSDKSlim
