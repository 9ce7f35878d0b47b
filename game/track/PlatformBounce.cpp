/*
 * Plays a scale punch on a bounce part when something on the Ball layer enters its trigger, always
 * working from the scale recorded in Awake.
 */
#include "game/track/PlatformBounce.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/track/eLayers.h"

namespace CorvaneSDKSlim {

void PlatformBounce::Awake() {
    InitialScale = transform().LocalScale();
}

void PlatformBounce::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().Layer() == LayerOf(eLayers::Ball))
        BouncEffect();
}

void PlatformBounce::BouncEffect() {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens || tweens->IsTweening(transform()))
        return;
    // Resetting first keeps leftovers of earlier punches from adding up. At scale 1 the punch
    // strength is 0.2.
    transform().LocalScale(InitialScale);
    tweens->PunchScale(transform(), InitialScale * k_PunchAmount, k_PunchDuration, k_PunchVibrato,
                       k_PunchElasticity);
}

} // namespace CorvaneSDKSlim
