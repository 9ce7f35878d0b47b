#pragma once
// Decides what a press on the play field means: a press on a platform grabs it and the following
// drag moves it; a press on nothing is a tap that pushes the time scale toward the configured
// maximum for a short while. Every release plays a light haptic.
#include <array>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class ParticleSystem;
class Transform;
class Transposer;
class VirtualCamera;
} // namespace engine

namespace CorvaneSDKSlim {

class Platform;
class PlatformParent;

class Player : public Singleton<Player> {
    BT_COMPONENT(Player)
public:
    // Room for every collider a press can meet in a heap of platforms (two each), so the platform
    // on top of the pointer is never crowded out of the buffer by those around it.
    static constexpr int k_HitBufferSize = 32;
    static constexpr float k_RayDistance = 100;

    static inline engine::Event<> OnSpeedUp;
    static inline engine::Event<> OnSpeedReset;
    static inline engine::Event<> OnReachedMaxSpeed;
    static inline engine::Event<> OnPlatformDragged;
    static inline engine::Event<> OnPlatformDragStarted;
    static inline engine::Event<> OnPlatformDragFinished;

    bool IsGameStarted = false;
    bool IsInputDown = false;
    bool m_CameraDragStarted = false;
    float SpeedDuration = 0;
    // The last tap effect taken from the pool.
    engine::Ref<engine::ParticleSystem> m_DummyParticle;
    std::array<engine::RaycastHit, k_HitBufferSize> m_DummyHitResults{};
    engine::Ref<engine::GameObject> m_TopFrame;
    engine::Ref<PlatformParent> m_PlatformParent;
    engine::Ref<engine::VirtualCamera> m_VirtualCamera;
    engine::Ref<engine::Transposer> m_Transposer;
    engine::RaycastHit RayHit;
    engine::Ref<Platform> m_DummyPlatform;
    engine::LayerMask RayHitLayer{~0u};
    bool IsSpeedingUp = false;

    bool SpeedingUp() const { return IsSpeedingUp; }
    Platform* GrabbedPlatform() const { return m_DummyPlatform.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void onInputDown(engine::Vec2 i_Input);
    void onInputUp();
    void onDrag(engine::Vec2 i_Drag);
    void onDragDelta(engine::Vec2 i_Delta);
    void onLevelStarted();
    void onLevelLoaded();
    void PlayTapParticle(engine::Vec2 i_Input);
    engine::Routine SpeedUp();

    engine::RoutineHandle m_SpeedUpRoutine;
};

} // namespace CorvaneSDKSlim
