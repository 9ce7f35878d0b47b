/*
 * Switches a level's platforms on one by one in PlatformList order and keeps the active list, the
 * saved count and the camera size in step with them. A level start replays AddPlatform for the
 * saved count; a purchase runs the same AddPlatform with its flag set. Each add places the
 * platform before spawning it, from its saved position or from FreeSpawnPosition. The latter finds
 * a platform's authored place by its list index, so PlatformList and m_LayoutPositions are rebuilt
 * together. A reset empties the active list, and the next level start fills it again.
 */
#include "game/track/PlatformParent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/camera/ZoomOutSystem.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/IncomeRate.h"
#include "game/economy/UpgradeManager.h"
#include "game/input/Player.h"
#include "game/storage/PlayerProgress.h"
#include "game/storage/StorageManager.h"
#include "game/track/Platform.h"
#include "game/track/PlatformSpawnpoint.h"
#include "game/track/eLayers.h"

namespace CorvaneSDKSlim {

// Looked up on first use and cached; while no Level is found among the parents, each call searches
// again and returns null.
Level* PlatformParent::m_LevelParent() {
    if (!m_Level)
        m_Level = gameObject().GetComponentInParent<Level>();
    return m_Level.Get();
}

void PlatformParent::setRefs() {
    if (!m_VirtualCamera)
        m_VirtualCamera = GetWorld().GetScene().FindObjectOfType<engine::VirtualCamera>();
    std::vector<Platform*> found;
    gameObject().GetComponentsInChildren(found, true);
    PlatformList.assign(found.begin(), found.end());
    // Entry i must stay the authored place of PlatformList[i]; refilling one list without the
    // other would send platforms to a neighbour's place.
    m_LayoutPositions.clear();
    for (Platform* platform : found)
        m_LayoutPositions.push_back(platform->transform().Position());
    for (Platform* platform : found)
        platform->SetRefs();
}

void PlatformParent::OnLoaded(engine::LoadContext&) {
    // The platforms gather their own references when they are read; the list is what is left.
    if (!m_VirtualCamera)
        m_VirtualCamera = GetWorld().GetScene().FindObjectOfType<engine::VirtualCamera>();
    std::vector<Platform*> found;
    gameObject().GetComponentsInChildren(found, true);
    PlatformList.assign(found.begin(), found.end());
    // Has to be read before retriveData first moves a platform; later the transforms hold saved or
    // spawn places, not the authored layout.
    m_LayoutPositions.clear();
    for (Platform* platform : found)
        m_LayoutPositions.push_back(platform->transform().Position());
}

void PlatformParent::Awake() {
    // The camera manager owns the game's virtual camera; the scene holds exactly one.
    if (!m_VirtualCamera)
        m_VirtualCamera = GetWorld().GetScene().FindObjectOfType<engine::VirtualCamera>();
}

void PlatformParent::OnEnable() {
    GameManagerV1::GameManagerBase::OnGameReset.Add(this, &PlatformParent::onReset);
    GameManagerV1::GameManagerBase::OnLevelStarted.Add(this, &PlatformParent::onLevelStarted);
    UpgradeManager::OnAddPlatformClick.Add(this, &PlatformParent::onAddPlatformClick);
    Player::OnPlatformDragStarted.Add(this, &PlatformParent::MakeUntouchableAllPlatforms);
    Player::OnPlatformDragFinished.Add(this, &PlatformParent::MakeTouchableAllPlatforms);
    if (auto* physics = GetWorld().GetSystem<engine::PhysicsWorld>())
        physics->IgnoreLayerCollision(k_PlatformBodyLayer, k_PlatformBodyLayer, true);
    Invoke(
        "updateCameraFOV", k_WidenDelay, [this] { updateCameraFOV(); }, true);
}

// Mirrors OnEnable one for one: an event added there needs its Remove here, or a disabled set
// would go on answering it.
void PlatformParent::OnDisable() {
    GameManagerV1::GameManagerBase::OnGameReset.Remove(this, &PlatformParent::onReset);
    GameManagerV1::GameManagerBase::OnLevelStarted.Remove(this, &PlatformParent::onLevelStarted);
    UpgradeManager::OnAddPlatformClick.Remove(this, &PlatformParent::onAddPlatformClick);
    Player::OnPlatformDragStarted.Remove(this, &PlatformParent::MakeUntouchableAllPlatforms);
    Player::OnPlatformDragFinished.Remove(this, &PlatformParent::MakeTouchableAllPlatforms);
}

void PlatformParent::AddPlatform(bool i_IsButtonClicked) {
    // The object's own active flag marks a platform as still to be added, so list order is
    // purchase order. Null entries are skipped, and with none left the call only raises events and
    // refreshes income and camera.
    auto next = std::find_if(PlatformList.begin(), PlatformList.end(), [](const engine::Ref<Platform>& p) {
        return p && !p->gameObject().ActiveSelf();
    });
    if (next != PlatformList.end()) {
        Platform& platform = **next;
        // A platform can be switched off yet still be listed as active; it is then spawned again
        // without being counted, announced or saved a second time.
        const bool known = std::any_of(m_ActivePlatformList.begin(), m_ActivePlatformList.end(),
                                       [&](const engine::Ref<Platform>& p) { return p.Get() == &platform; });
        if (!known) {
            m_ActivePlatformList.push_back(&platform);
            OnPlatformSpawned.Raise();
            // Saved after the push, so the stored count includes this platform.
            PlayerProgress::Instance().SavePlatformData(ActivePlatformCount());
        }
        // Comes before the spawn so that the platform pops up at its final place. By now it is in
        // the active list itself, which is why FreeSpawnPosition leaves it out of its search.
        retriveData(platform);
        platform.SpawnPlatform(i_IsButtonClicked);
    }
    if (ActivePlatformCount() == static_cast<int>(PlatformList.size()))
        OnAllPlatformSpawned.Raise();
    if (i_IsButtonClicked)
        ++AddPlatformClickCount;
    IncomeRate::Instance().CalculateIncomeRate();
    updateCameraFOV();
}

void PlatformParent::onAddPlatformClick() {
    AddPlatform(true);
}

void PlatformParent::retriveData(Platform& i_Item) {
    const int levelId = LevelManager::Instance().GetLevelId(m_LevelParent());
    StorageManager& storage = StorageManager::Instance();
    if (const auto saved = storage.LoadPosition(levelId, i_Item.ID())) {
        i_Item.transform().Position(saved->Position);
        return;
    }
    // The chosen spot is stored at once under the level and platform id, so the next load returns
    // this place rather than searching again among differently placed neighbours.
    i_Item.transform().Position(FreeSpawnPosition(i_Item));
    storage.SavePosition(levelId, i_Item.ID(), i_Item.transform());
}

engine::Vec3 PlatformParent::FreeSpawnPosition(const Platform& i_Item) const {
    // Platforms pass through each other, so two put on one spot would sit crossed until dragged
    // apart. A spot counts as covered when a platform's centre lies within a platform's length
    // across (2.4: closer, their bodies overlap end to end) and half a unit up or down. The
    // authored layouts set neighbours closer than a length only a little higher or lower, and
    // those read as two. When every spot is covered, the one that overlaps least is taken.
    constexpr float k_ClearX = 2.4f;
    constexpr float k_ClearY = 0.5f;
    // How far a spot is from its nearest other platform, in those units: 1 or more is clear.
    const auto clearance = [&](const engine::Vec3& spot) {
        float nearest = std::numeric_limits<float>::max();
        for (const auto& p : m_ActivePlatformList) {
            if (!p || p.Get() == &i_Item)
                continue;
            const engine::Vec3 at = p->transform().Position();
            // The larger of the two axis ratios decides, so being clear on one axis is enough. A
            // platform 1.2 across and 0.1 up gives max(0.5, 0.2) = 0.5, covered; one straight
            // above by 0.6 gives max(0, 1.2) = 1.2, clear. With no other active platform the
            // result stays at the float maximum and the first spot wins.
            nearest = std::min(
                nearest, std::max(std::fabs(at.x - spot.x) / k_ClearX, std::fabs(at.y - spot.y) / k_ClearY));
        }
        return nearest;
    };
    std::vector<engine::Vec3> spots{PlatformSpawnpoint::Instance().transform().Position()};
    const auto own = std::find_if(PlatformList.begin(), PlatformList.end(),
                                  [&](const engine::Ref<Platform>& p) { return p.Get() == &i_Item; });
    // A platform that is not in the list gets an index past the end, and the check below then
    // skips its own place.
    const size_t ownIndex = static_cast<size_t>(own - PlatformList.begin());
    if (ownIndex < m_LayoutPositions.size())
        spots.push_back(m_LayoutPositions[ownIndex]);
    // Appended after the platform's own place, so a layout spot meant for another platform is
    // tried last. The own place turns up twice, which changes nothing.
    spots.insert(spots.end(), m_LayoutPositions.begin(), m_LayoutPositions.end());
    const engine::Vec3* best = &spots.front();
    // Below any real clearance, so the first spot is always taken as a candidate; the strict
    // comparison in the loop then lets the earlier spot win a tie.
    float bestClearance = -1;
    for (const engine::Vec3& spot : spots) {
        const float c = clearance(spot);
        if (c >= 1)
            return spot;
        if (c > bestClearance) {
            bestClearance = c;
            best = &spot;
        }
    }
    return *best;
}

void PlatformParent::onLevelStarted() {
    engine::log::Info("LoadSavedPlatform");
    LoadSavedPlatform();
}

void PlatformParent::LoadSavedPlatform() {
    PlayerProgress& progress = PlayerProgress::Instance();
    const int n = progress.PlatformCountData();
    // No saved count means a fresh track, which still starts with one platform.
    if (n <= 0) {
        AddPlatform(false);
        return;
    }
    int calls = n;
    if (n > k_MaxSavedPlatforms) {
        engine::log::Warn("saved \"PlatformCountData\" {} is more than any track holds; restoring the {} "
                          "platforms of this track",
                          n, PlatformList.size());
        calls = k_MaxSavedPlatforms;
    }
    // Each replayed AddPlatform saves the growing count again: a saved 3 is cleared, then written
    // as 1, 2 and 3. The count was read into n beforehand, so clearing it here loses nothing.
    progress.ClearPlatformSavedData();
    for (int i = 0; i < calls; ++i)
        AddPlatform(false);
}

void PlatformParent::DeactivateAllPlatfoems() {
    for (const auto& platform : PlatformList)
        if (platform)
            platform->DeactivatePlatform();
    // Without this the next AddPlatform would find its platform already known and neither announce
    // nor save it.
    m_ActivePlatformList.clear();
}

void PlatformParent::MakeUntouchableAllPlatforms() {
    for (const auto& platform : PlatformList)
        if (platform)
            platform->MakeUntouchablePlatform();
}

void PlatformParent::MakeTouchableAllPlatforms() {
    for (const auto& platform : PlatformList)
        if (platform)
            platform->MakeTouchablePlatform();
}

void PlatformParent::updateCameraFOV() {
    engine::VirtualCamera* camera = m_VirtualCamera.Get();
    if (!camera || camera->OrthographicSize() >= m_CameraUntouchedSize)
        return;
    float d = 0;
    if (!LevelManager::IsInstanceNull())
        if (Level* level = LevelManager::Instance().CurrentLevel.Get())
            if (ZoomOutSystem* zoom = level->ZoomOutSystem())
                d = zoom->Distance();
    // With the defaults, a distance of 4 gives 4 x 0.25 + 5 = 6; 0 gives 5, raised to 5.6; 8 gives
    // 7, cut to 6.25. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    const float target = std::clamp(d * m_CameraFOVModifier + m_CameraBaseSize, m_CameraSizeLimits.x,
                                    std::max(m_CameraSizeLimits.x, m_CameraSizeLimits.y));
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens) {
        camera->OrthographicSize(target);
        return;
    }
    // The tween outlives this call, so its callbacks hold a Ref and test it instead of keeping the
    // raw pointer.
    engine::Ref<engine::VirtualCamera> ref = camera;
    tweens->To<float>(
        camera, [ref] { return ref ? ref->OrthographicSize() : 0.0f; },
        [ref](float v) {
            if (ref)
                ref->OrthographicSize(v);
        },
        target, k_WidenDuration);
}

// If a level sets a maximum below its minimum, that axis collapses to the minimum; infinite bounds
// let the value through unchanged.
engine::Vec3 PlatformParent::ClampToDragArea(const engine::Vec3& i_Destination) const {
    return {std::clamp(i_Destination.x, m_DragAreaMin.x, std::max(m_DragAreaMin.x, m_DragAreaMax.x)),
            std::clamp(i_Destination.y, m_DragAreaMin.y, std::max(m_DragAreaMin.y, m_DragAreaMax.y)),
            i_Destination.z};
}

void PlatformParent::onReset() {
    DeactivateAllPlatfoems();
    AddPlatformClickCount = 0;
    if (engine::VirtualCamera* camera = m_VirtualCamera.Get()) {
        // A widening still under way would overwrite the size at the next tween update.
        if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>())
            tweens->KillTarget(*camera);
        camera->OrthographicSize(m_CameraSizeLimits.x);
    }
}

} // namespace CorvaneSDKSlim
