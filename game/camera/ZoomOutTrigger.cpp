/*
 * While enabled, the component listens to two static events, and it answers through a third,
 * OnTriggerEnabled, which all instances share. A spawn notice sets the triggered latch, and a game
 * reset or Awake clears it. OnEnable and OnDisable must stay mirror images, since each Remove
 * names the handler its Add registered.
 */
#include "game/camera/ZoomOutTrigger.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManagerBase.h"
#include "game/track/Platform.h"

namespace CorvaneSDKSlim {

void ZoomOutTrigger::OnLoaded(engine::LoadContext& context) {
    m_platform = gameObject().GetComponent<Platform>();
    if (!m_platform)
        context.Fail("a ZoomOutTrigger belongs on an object with a Platform");
}

void ZoomOutTrigger::Awake() {
    if (!m_platform)
        m_platform = gameObject().GetComponent<Platform>();
    triggered = false;
}

void ZoomOutTrigger::OnEnable() {
    Platform::OnPlatformIsSpawned.Add(this, &ZoomOutTrigger::onPlatformIsSpawned);
    GameManagerV1::GameManagerBase::OnGameReset.Add(this, &ZoomOutTrigger::onReset);
}

void ZoomOutTrigger::OnDisable() {
    Platform::OnPlatformIsSpawned.Remove(this, &ZoomOutTrigger::onPlatformIsSpawned);
    GameManagerV1::GameManagerBase::OnGameReset.Remove(this, &ZoomOutTrigger::onReset);
}

void ZoomOutTrigger::onReset() {
    triggered = false;
}

void ZoomOutTrigger::onPlatformIsSpawned(Platform* i_platform) {
    if (triggered)
        return;
    // Set before the raise, so a listener that causes another spawn notice finds the latch closed.
    triggered = true;
    if (i_platform == m_platform.Get())
        OnTriggerEnabled.Raise();
}

} // namespace CorvaneSDKSlim
