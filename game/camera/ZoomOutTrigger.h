#pragma once
// On a platform that must reframe the track when it is bought: the first purchase notice after a
// reset uses the trigger up, and only a notice about its own platform announces the reframing.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace CorvaneSDKSlim {

class Platform;

class ZoomOutTrigger : public engine::Component {
    BT_COMPONENT(ZoomOutTrigger)
public:
    using ZoomTriggerEvent = engine::Event<>;
    static inline ZoomTriggerEvent OnTriggerEnabled;

    engine::Ref<Platform> m_platform;
    bool triggered = false;

    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void onPlatformIsSpawned(Platform* i_platform);
    void onReset();
};

} // namespace CorvaneSDKSlim
