/*
 * Links a level to its parts when it loads. SetupLevel() may run again: three references are
 * looked up afresh, while a platform holder already set is kept.
 */
#include "game/core/Level.h"

#include "game/balls/BallSpawner.h"
#include "game/balls/Collector.h"
#include "game/camera/ZoomOutSystem.h"
#include "game/track/PlatformParent.h"

namespace CorvaneSDKSlim {

void Level::SetupLevel() {
    m_BallSpawner = gameObject().GetComponentInChildren<::CorvaneSDKSlim::BallSpawner>(true);
    m_Collector = gameObject().GetComponentInChildren<::CorvaneSDKSlim::Collector>(true);
    m_ZoomOutSystem = gameObject().GetComponentInChildren<::CorvaneSDKSlim::ZoomOutSystem>(true);
    if (!LevelPlatformHolder)
        LevelPlatformHolder = gameObject().GetComponentInChildren<::CorvaneSDKSlim::PlatformParent>(true);
}

// The context is unused, so the children must already be attached.
void Level::OnLoaded(engine::LoadContext&) {
    SetupLevel();
}

} // namespace CorvaneSDKSlim
