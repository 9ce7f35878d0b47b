/*
 * Compares the real-time clock with the cooldown; without a current world the answer is false.
 */
#include "game/config/AdsConfig.h"

#include "engine/scene/World.h"

namespace CorvaneSDKSlim {

bool CustomAdsConfig::IsInterstetialReady() const {
    const engine::World* world = engine::World::Current();
    return world && world->Time().RealtimeSinceStartup() > InterstetialInitialCooldown;
}

} // namespace CorvaneSDKSlim
