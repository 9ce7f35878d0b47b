#pragma once
// What the ball code reaches in the rest of the game: the current level's spawner and collector,
// the level flags that gate the loop, the tween system, haptics and the configuration records.
#include "game/config/HapticTypes.h"

namespace engine {
class TweenSystem;
class PhysicsWorld;
} // namespace engine

namespace CorvaneSDKSlim {

class BallSpawner;
class Collector;
class GamePlayVariablesEditor;
struct Ball_Config;

namespace balls {

// The current level's spawner and collector; null before a level is loaded.
BallSpawner* CurrentSpawner();
Collector* CurrentCollector();
// The level has started and not ended since the last reset.
bool IsLoopRunning();
engine::TweenSystem* Tweens();
engine::PhysicsWorld* Physics();
// Plays a haptic through the managers registry, when there is one.
void PlayHaptic(eHapticTypes kind);
// The records read at each use; construction defaults while no configuration is registered.
GamePlayVariablesEditor& GamePlay();
Ball_Config& BallConfig();

} // namespace balls
} // namespace CorvaneSDKSlim
