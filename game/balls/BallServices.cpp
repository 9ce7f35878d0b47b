/*
 * Looks up the level, world, managers and configuration afresh on each call, so callers see a
 * level change or a late registration without being told. Singletons are tested for existence
 * before they are used, and a missing one yields null, false, no action or default records.
 */
#include "game/balls/BallServices.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/HapticManager.h"
#include "game/config/GameConfig.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/ManagersBase.h"

namespace CorvaneSDKSlim::balls {
namespace {

Level* CurrentLevel() {
    if (LevelManager::IsInstanceNull())
        return nullptr;
    return LevelManager::Instance().CurrentLevel.Get();
}

} // namespace

BallSpawner* CurrentSpawner() {
    Level* level = CurrentLevel();
    return level ? level->BallSpawner() : nullptr;
}

Collector* CurrentCollector() {
    Level* level = CurrentLevel();
    return level ? level->Collector() : nullptr;
}

bool IsLoopRunning() {
    if (LevelManager::IsInstanceNull())
        return false;
    const LevelManager& levels = LevelManager::Instance();
    // Both flags are needed: a level that has ended may still be marked as started.
    return levels.IsGameStarted && !levels.IsGameEnded;
}

engine::TweenSystem* Tweens() {
    engine::World* world = engine::World::Current();
    return world ? world->GetSystem<engine::TweenSystem>() : nullptr;
}

engine::PhysicsWorld* Physics() {
    engine::World* world = engine::World::Current();
    return world ? world->GetSystem<engine::PhysicsWorld>() : nullptr;
}

void PlayHaptic(eHapticTypes kind) {
    if (Managers::IsInstanceNull())
        return;
    if (HapticManager* haptics = Managers::Instance().HapticManager.Get())
        haptics->Haptic(kind, false, true);
}

GamePlayVariablesEditor& GamePlay() {
    if (GameConfig* config = GameConfig::Instance())
        return config->GamePlay;
    // Built once, on the first call without a configuration, then shared. The reference is
    // writable, so a change made through it stays visible to later callers until a configuration
    // is registered.
    static GamePlayVariablesEditor defaults;
    return defaults;
}

Ball_Config& BallConfig() {
    if (GameConfig* config = GameConfig::Instance())
        return config->Player.BallConfig;
    static Ball_Config defaults;
    return defaults;
}

} // namespace CorvaneSDKSlim::balls
