#pragma once
// A bounce part of a platform: a short scale punch when a ball touches it. The ball's rebound
// itself is the physics contact with the part's collider.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace CorvaneSDKSlim {

class PlatformBounce : public engine::Component {
    BT_COMPONENT(PlatformBounce)
public:
    static constexpr float k_PunchAmount = 0.2f;
    static constexpr float k_PunchDuration = 0.16f;
    static constexpr int k_PunchVibrato = 2;
    static constexpr float k_PunchElasticity = 0.5f;

    engine::Vec3 InitialScale{1, 1, 1};

    // Does nothing while a punch still runs, so a stream of balls does not keep restarting it.
    void BouncEffect();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace CorvaneSDKSlim
