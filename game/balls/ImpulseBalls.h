#pragma once
// A trigger zone on the track that pushes slow balls on: while a ball stays inside, it gets an
// impulse of ImpulseDirection x ImpulseForce each physics step, as long as its squared speed is at
// most BallBounceHeight.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
}

namespace CorvaneSDKSlim {

class Ball;

class ImpulseBalls : public engine::Component {
    BT_COMPONENT(ImpulseBalls)
public:
    float ImpulseForce = 0; // set in the level
    engine::Vec3 ImpulseDirection{1, 1, 0};
    engine::Ref<Ball> m_dummyball;

    void OnTriggerStay(engine::Collider& other) override;
};

} // namespace CorvaneSDKSlim
