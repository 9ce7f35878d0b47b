/*
 * Turns input events into one of two actions. A press casts a ray from the pointer: if it hits
 * nothing, the speed-up routine is started or its time refilled and a tap effect plays. If it
 * hits, the best-placed platform is stored in m_DummyPlatform, and the drag and release handlers
 * act on that reference until the release clears it. The routine runs beside these handlers and
 * shares SpeedDuration and IsSpeedingUp with them.
 */
#include "game/input/Player.h"

#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/audio/HapticManager.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/ManagersBase.h"
#include "game/feedback/PoolManager.h"
#include "game/input/InputManager.h"
#include "game/track/Platform.h"

namespace CorvaneSDKSlim {
namespace {

using GameEvents = GameManagerV1::GameManagerBase;

// The configuration is dereferenced without a check, so it must exist before the first press.
const GamePlayVariablesEditor& PlayVars() {
    return GameConfig::Instance()->GamePlay;
}

} // namespace

// The events are static and outlive this component, so each Add here needs its matching Remove in
// OnDisable.
void Player::OnEnable() {
    InputManager::OnInputDown.Add(this, &Player::onInputDown);
    InputManager::OnInputUp.Add(this, &Player::onInputUp);
    InputManager::OnDrag.Add(this, &Player::onDrag);
    InputManager::OnDragDelta.Add(this, &Player::onDragDelta);
    GameEvents::OnLevelStarted.Add(this, &Player::onLevelStarted);
    GameEvents::OnLevelLoaded.Add(this, &Player::onLevelLoaded);
}

void Player::OnDisable() {
    InputManager::OnInputDown.Remove(this, &Player::onInputDown);
    InputManager::OnInputUp.Remove(this, &Player::onInputUp);
    InputManager::OnDrag.Remove(this, &Player::onDrag);
    InputManager::OnDragDelta.Remove(this, &Player::onDragDelta);
    GameEvents::OnLevelStarted.Remove(this, &Player::onLevelStarted);
    GameEvents::OnLevelLoaded.Remove(this, &Player::onLevelLoaded);
    // The routine dies with the disable; without clearing the flag no later tap could start one.
    StopRoutine(m_SpeedUpRoutine);
    m_SpeedUpRoutine = {};
    IsSpeedingUp = false;
}

void Player::onLevelStarted() {
    IsGameStarted = true;
}

void Player::onLevelLoaded() {
    Level* level = LevelManager::Instance().CurrentLevel.Get();
    // With no current level both references become null instead of keeping objects of the previous
    // level.
    m_PlatformParent = level ? level->LevelPlatformHolder : nullptr;
    m_TopFrame = level ? level->TopFrame : nullptr;
}

void Player::onInputDown(engine::Vec2 i_Input) {
    // Dropped first, so that a press that finds no platform leaves nothing for the following drag
    // to move.
    m_DummyPlatform = nullptr;
    IsInputDown = true;

    // The loop below walks the whole buffer and not just the first count entries, so hits of an
    // earlier press must be wiped here.
    m_DummyHitResults.fill(engine::RaycastHit{});
    int count = 0;
    const engine::Camera* camera = engine::Camera::Main();
    engine::PhysicsWorld* physics = GetWorld().GetSystem<engine::PhysicsWorld>();
    const engine::InputSystem* input = GetWorld().GetSystem<engine::InputSystem>();
    if (camera && physics) {
        const engine::Vec2 pointer = input ? input->PointerPosition() : i_Input;
        const engine::Ray ray = camera->ScreenPointToRay(pointer);
        count = physics->Raycast(ray.origin, ray.direction, m_DummyHitResults.data(), k_HitBufferSize,
                                 k_RayDistance, RayHitLayer);
    }

    // The count also stays 0 without a main camera or physics system, so such a press is handled
    // as a tap. A hit on something that is not a platform neither speeds up nor grabs.
    if (count == 0) {
        // Set, not added to: quick taps while the speed is still rising renew the full duration
        // but do not pile up.
        SpeedDuration = PlayVars().SpeedDuration;
        OnSpeedUp.Raise();
        if (!IsSpeedingUp) {
            IsSpeedingUp = true;
            m_SpeedUpRoutine = StartRoutine(SpeedUp());
        }
        // Judged by the clock as it stands at this tap, so the event needs an earlier push and may
        // be raised again by further taps.
        if (GetWorld().Time().TimeScale() > 1.5f)
            OnReachedMaxSpeed.Raise();
        m_CameraDragStarted = true;
        PlayTapParticle(i_Input);
        return;
    }

    // The grab goes to the platform whose body the pointer is on. Several platforms may lie under
    // the pointer (a heap, a fresh pair at the spawn point): their ray-cast boxes and money
    // triggers are larger than their bodies and overlap the neighbours'. So each hit platform is
    // measured by how far the pointer lies outside its body (0 on it), the nearest taken; among
    // bodies that all hold the pointer, the one whose centre is nearest. The ray runs along z, so
    // the point is compared in the plane of the track.
    float best = std::numeric_limits<float>::max();
    float bestCentre = best;
    for (const engine::RaycastHit& hit : m_DummyHitResults) {
        if (!hit.collider)
            continue;
        // The collider may sit on a child object, so the platform is looked for up the hierarchy.
        Platform* platform = hit.collider->gameObject().GetComponentInParent<Platform>();
        if (!platform)
            continue;
        const engine::Vec3 point{hit.point.x, hit.point.y, platform->transform().Position().z};
        const float outside = platform->DistanceOutsideBody(point);
        const float centre = engine::math::SqrMagnitude(point - platform->transform().Position());
        // For example, hits with (outside, centre) of (0.2, 1), (0, 4) and (0, 1.5) are taken in
        // turn, and the third one stays: it ties at 0 and 1.5 is less than 4. On a full tie the
        // earlier hit is kept.
        if (outside < best || (outside == best && centre < bestCentre)) {
            best = outside;
            bestCentre = centre;
            RayHit = hit;
            m_DummyPlatform = platform;
        }
    }
    if (Platform* platform = m_DummyPlatform.Get()) {
        platform->Initialize(RayHit.point);
        OnPlatformDragStarted.Raise();
    }
}

void Player::onDrag(engine::Vec2 /*i_Drag*/) {}

void Player::onDragDelta(engine::Vec2 /*i_Delta*/) {
    if (Platform* platform = m_DummyPlatform.Get()) {
        platform->DragMove();
        OnPlatformDragged.Raise();
    }
}

// OnPlatformDragFinished is raised on every release, also after a plain tap, so a listener can't
// take it as proof that a platform was held.
void Player::onInputUp() {
    IsInputDown = false;
    // Told before the reference is cleared, so GrabbedPlatform() still returns the platform during
    // this call.
    if (Platform* platform = m_DummyPlatform.Get())
        platform->StoppedDragging();
    m_DummyPlatform = nullptr;
    if (HapticManager* haptics = Managers::Instance().HapticManager.Get())
        haptics->Haptic(eHapticTypes::LightImpact);
    OnPlatformDragFinished.Raise();
    m_CameraDragStarted = false;
}

void Player::PlayTapParticle(engine::Vec2 i_Input) {
    engine::Vec2 at = i_Input;
    // With touches on the screen the effect goes to the last one in the list, otherwise to the
    // point passed in.
    if (const engine::InputSystem* input = GetWorld().GetSystem<engine::InputSystem>();
        input && input->TouchCount() > 0)
        at = input->GetTouch(input->TouchCount() - 1).position;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    const engine::Vec3 world =
        camera->ScreenToWorldPoint({at.x, at.y, PlayVars().zOffset}) + PlayVars().TapVfxPosOffset;
    engine::GameObject* effect = PoolManager::Instance().Dequeue(ePoolType::TapParticle, world);
    m_DummyParticle = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
    if (engine::ParticleSystem* particle = m_DummyParticle.Get())
        particle->Play(true);
}

// Raises the time scale until SpeedDuration runs out, then lowers it to 1. Both loops count
// unscaled time, as scaled time would run faster with the very scale they change.
engine::Routine Player::SpeedUp() {
    engine::Clock& time = GetWorld().Time();
    while (SpeedDuration >= 0) {
        const float dt = time.UnscaledDeltaTime();
        // Closes a share of the remaining gap each frame. With a maximum of 3, a rate of 5 and
        // frames of 0.02 s the share is 0.1: 1 becomes 1.2, then 1.38.
        time.TimeScale(
            engine::math::Lerp(time.TimeScale(), PlayVars().MaxSpeed, dt * PlayVars().SpeedIncreasingrate));
        SpeedDuration -= dt;
        co_await engine::NextFrame();
    }
    while (time.TimeScale() > 1) {
        // The way down is linear, three times the rate per second: at a rate of 5 a frame of 0.02
        // s takes off 0.3.
        time.TimeScale(time.TimeScale() + time.UnscaledDeltaTime() * (-3 * PlayVars().SpeedIncreasingrate));
        co_await engine::NextFrame();
    }
    // The last step may land below 1 (1.1 less 0.3 gives 0.8), so the scale is pinned to exactly
    // 1.
    time.TimeScale(1);
    // Cleared before the event, so listeners already see SpeedingUp() as false.
    IsSpeedingUp = false;
    m_SpeedUpRoutine = {};
    OnSpeedReset.Raise();
}

} // namespace CorvaneSDKSlim
