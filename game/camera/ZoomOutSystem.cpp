/*
 * Follows the platforms on the current track and signals when its framing is settled. Three paths
 * lead to onZoomTriggerEnabled: a zoom trigger being enabled, the first platform appearing after a
 * level starts, and all platforms having spawned if nothing settled the framing before. That
 * method raises the static platform events and starts the wall's stretch. Distance is separate: it
 * is worked out afresh from the platform count whenever it is asked for.
 */
#include "game/camera/ZoomOutSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include <glm/geometric.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/camera/CameraManager.h"
#include "game/camera/ZoomOutTrigger.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/track/PlatformParent.h"
#include "game/track/PlatformSpawnpoint.h"

namespace CorvaneSDKSlim {
namespace {

using GameEvents = GameManagerV1::GameManagerBase;

// Asks for the level manager's instance, so a caller that may run without one has to test for it
// first, as CurrentFrame does.
PlatformParent* CurrentPlatformSet() {
    Level* level = LevelManager::Instance().CurrentLevel.Get();
    return level ? level->LevelPlatformHolder.Get() : nullptr;
}

} // namespace

float ZoomOutSystem::Distance() const {
    const engine::GameObject* frame = CurrentFrame();
    return frame ? glm::distance(transform().Position(), frame->transform().Position()) : 0.0f;
}

const engine::GameObject* ZoomOutSystem::CurrentFrame() const {
    if (FramePositions.empty())
        return nullptr;
    // One marker per platform on the track, so the framing grows with each one bought; the last
    // serves for any beyond.
    const PlatformParent* set = LevelManager::IsInstanceNull() ? nullptr : CurrentPlatformSet();
    const int active = set ? set->ActivePlatformCount() : 0;
    // With 4 markers, 0 or 1 platforms give index 0, 3 give 2, and 6 give 3. The max comes before
    // the cast because -1 as a size_t would be huge and pick the last marker; the size is at least
    // 1 after the check above.
    const size_t index = std::min(static_cast<size_t>(std::max(active - 1, 0)), FramePositions.size() - 1);
    return FramePositions[index].Get();
}

void ZoomOutSystem::OnLoaded(engine::LoadContext& context) {
    if (FramePositions.empty() || !FramePositions.front())
        context.Fail("ZoomOutSystem needs at least one frame position");
    // An id from content is kept and draws nothing from the world's random generator, whose state
    // each draw advances.
    if (m_Id.empty()) {
        std::mt19937& random = GetWorld().Random();
        char id[64];
        // Draws of 7 and 65 give "Environment_BottomFrame_00000765": 32 characters, well within
        // the buffer.
        std::snprintf(id, sizeof id, "Environment_BottomFrame_%06d%d",
                      std::uniform_int_distribution<int>(0, 999)(random),
                      std::uniform_int_distribution<int>(65, 89)(random));
        m_Id = id;
    }
}

void ZoomOutSystem::OnEnable() {
    ZoomOutTrigger::OnTriggerEnabled.Add(this, &ZoomOutSystem::onZoomTriggerEnabled);
    if (!VirtualCamera)
        VirtualCamera = CameraManager::Instance().GameCam();
    transposer = VirtualCamera ? VirtualCamera->GetTransposer() : nullptr;
    // The height gap below is measured once per enabling, and its sign is dropped.
    GameEvents::OnGameReset.Add(this, &ZoomOutSystem::onReset);
    // Asking for the instance would make an empty spawn point where a level has none.
    m_OffsetFromSpawnpoint =
        PlatformSpawnpoint::IsInstanceNull()
            ? 0
            : std::fabs(transform().Position().y - PlatformSpawnpoint::Instance().transform().Position().y);
    PlatformParent::OnAllPlatformSpawned.Add(this, &ZoomOutSystem::onAllPlatformSpawned);
    GameEvents::OnLevelStarted.Add(this, &ZoomOutSystem::onLevelStarted);
}

// The events are static and outlive this object, so each Add in OnEnable needs its Remove here.
void ZoomOutSystem::OnDisable() {
    ZoomOutTrigger::OnTriggerEnabled.Remove(this, &ZoomOutSystem::onZoomTriggerEnabled);
    GameEvents::OnGameReset.Remove(this, &ZoomOutSystem::onReset);
    PlatformParent::OnAllPlatformSpawned.Remove(this, &ZoomOutSystem::onAllPlatformSpawned);
    GameEvents::OnLevelStarted.Remove(this, &ZoomOutSystem::onLevelStarted);
}

void ZoomOutSystem::onReset() {
    m_CurrentIndex = 0;
}

void ZoomOutSystem::onLevelStarted() {
    StartRoutine(WaitForFirstPlatform());
}

engine::Routine ZoomOutSystem::WaitForFirstPlatform() {
    for (;;) {
        // Looked up again on each pass, since the level or its holder may change while waiting.
        // There is no time limit: the wait lasts until a platform is there.
        const PlatformParent* set = CurrentPlatformSet();
        if (set && set->ActivePlatformCount() > 0) {
            onZoomTriggerEnabled();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Listeners hear OnPlatformMovingEnded before OnPlatformMoving, which UpdateCameraZoom raises
// last. Both come within this one call, without waiting for the wall's tween to finish.
void ZoomOutSystem::onZoomTriggerEnabled() {
    OnPlatformMovingEnded.Raise();
    UpdateCameraZoom();
    m_IsSet = true;
}

// Only a fallback: m_IsSet is not cleared on reset, so once the framing has settled this does
// nothing.
void ZoomOutSystem::onAllPlatformSpawned() {
    if (!m_IsSet)
        onZoomTriggerEnabled();
}

void ZoomOutSystem::UpdateCameraZoom() {
    engine::GameObject* wall = ScalableWall.Get();
    const engine::GameObject* frame = FramePositions.empty() ? nullptr : FramePositions.front().Get();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (wall && frame && tweens) {
        // The wall is sized from the first marker, not the current one, so its height does not
        // depend on the platform count. With the target at y 2, the marker at y -6 and
        // m_DecreaseDistance 0.5, h is 8 and the wall scales to 4.5; the added 0.5 is also the
        // least it can be.
        const float h = transform().Position().y - frame->transform().Position().y;
        tweens->Scale(wall->transform(), engine::Axis::Y, std::fabs(m_DecreaseDistance * h) + 0.5f, 0.35f);
    }
    // Raised even without a wall, marker or tween system, so listeners do not depend on the
    // stretch.
    OnPlatformMoving.Raise();
}

} // namespace CorvaneSDKSlim
