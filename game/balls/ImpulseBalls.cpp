/*
 * Filters what touches the zone by layer first, then by the Ball component, and leaves the speed
 * limit to Ball::ImpulseBall, which is called on every stay event.
 */
#include "game/balls/ImpulseBalls.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/track/eLayers.h"

namespace CorvaneSDKSlim {

void ImpulseBalls::OnTriggerStay(engine::Collider& other) {
    if (other.gameObject().Layer() != LayerOf(eLayers::Ball))
        return;
    m_dummyball = other.gameObject().GetComponent<Ball>();
    if (Ball* ball = m_dummyball.Get())
        ball->ImpulseBall(ImpulseDirection, ImpulseForce);
}

} // namespace CorvaneSDKSlim
