#pragma once
// One track of the game: a prepared object in the scene with its own platform set, ball spawner and
// pipe, collector and camera target. All levels sit in the scene at once; the level manager keeps
// exactly one of them active.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace CorvaneSDKSlim {

class PlatformParent;
class ZoomOutSystem;
class BallSpawner;
class Collector;

class Level : public engine::Component {
    BT_COMPONENT(Level)
public:
    engine::Ref<::CorvaneSDKSlim::PlatformParent> LevelPlatformHolder;
    // Top edge of the track, for the camera's zoom.
    engine::Ref<engine::GameObject> TopFrame;
    // The object carrying the level's zoom-out system.
    engine::Ref<engine::GameObject> CameraTarget;

    // Names qualified: the readers below carry the names of the classes they return.
    ::CorvaneSDKSlim::PlatformParent* LevelPlatformParent() const { return LevelPlatformHolder.Get(); }
    ::CorvaneSDKSlim::ZoomOutSystem* ZoomOutSystem() const { return m_ZoomOutSystem.Get(); }
    ::CorvaneSDKSlim::BallSpawner* BallSpawner() const { return m_BallSpawner.Get(); }
    ::CorvaneSDKSlim::Collector* Collector() const { return m_Collector.Get(); }

    // Gathers the level's parts from its children (inactive ones included): the first ball spawner,
    // collector and zoom-out system, and the first platform set unless one is set already.
    void SetupLevel();
    void OnLoaded(engine::LoadContext& context) override;

    void Init() {}
    void ResetValues() {}
    void onReset() {}
    void onLevelStarted() {}

protected:
    engine::Ref<::CorvaneSDKSlim::ZoomOutSystem> m_ZoomOutSystem;
    engine::Ref<::CorvaneSDKSlim::BallSpawner> m_BallSpawner;
    engine::Ref<::CorvaneSDKSlim::Collector> m_Collector;
};

} // namespace CorvaneSDKSlim
