#pragma once
// The platform set of a level: the parent of all its platforms. It owns the order in which they
// are switched on, adds one per purchase, restores the bought ones when the level starts, places
// each at its saved position or else on a free spot (the spawn point, then the authored layout),
// keeps them all untouchable while one is dragged,
// and widens the camera a little as the track grows.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/GameEvents.h"

namespace engine {
class VirtualCamera;
}

namespace CorvaneSDKSlim {

class Level;
class Platform;

using PlatformEvent = engine::Event<>;

class PlatformParent : public engine::Component {
    BT_COMPONENT(PlatformParent)
    BT_EXECUTION_ORDER(eExecutionOrder::PlatformParent)
public:
    static constexpr float k_WidenDuration = 0.1f;
    static constexpr float k_WidenDelay = 0.2f;
    // No track holds this many platforms: a larger saved count is damaged data, and restoring it
    // call by call would hold the level start for as long as the number is large.
    static constexpr int k_MaxSavedPlatforms = 100;

    std::vector<engine::Ref<Platform>> PlatformList;
    std::vector<engine::Ref<Platform>> m_ActivePlatformList;
    engine::Ref<engine::VirtualCamera> m_VirtualCamera;
    float m_CameraFOVModifier = 0.25f;
    // The camera widening in the track's own scale, set with the level (the defaults fit a track
    // about eleven units tall): the size heads for the zoom-out distance x m_CameraFOVModifier +
    // m_CameraBaseSize within m_CameraSizeLimits, and is left alone once it is
    // m_CameraUntouchedSize or more (set by other means); a game reset puts it back to the lower
    // limit.
    float m_CameraBaseSize = 5;
    engine::Vec2 m_CameraSizeLimits{5.6f, 6.25f};
    float m_CameraUntouchedSize = 6.5f;
    // Where a dragged platform may head (its centre, in the plane of the track), set with the
    // level: kept above the funnel and between the walls, so a fast drag never drives a platform
    // through the track's own parts. Unbounded by default.
    engine::Vec2 m_DragAreaMin{-std::numeric_limits<float>::infinity()};
    engine::Vec2 m_DragAreaMax{std::numeric_limits<float>::infinity()};
    int AddPlatformClickCount = 0;
    engine::Ref<Level> m_Level;
    engine::Bounds m_LastBounds;
    // Where each platform of the list was authored, in list order: the free spots a new platform
    // may take when the spawn point is covered.
    std::vector<engine::Vec3> m_LayoutPositions;

    // Every platform of the list is on (raised again on each later add).
    static inline PlatformEvent OnAllPlatformSpawned;
    // A platform joined the active list.
    static inline PlatformEvent OnPlatformSpawned;

    int ActivePlatformCount() const { return static_cast<int>(m_ActivePlatformList.size()); }
    const std::vector<engine::Ref<Platform>>& ActivePlatformList() const { return m_ActivePlatformList; }
    Level* m_LevelParent();

    void setRefs();
    void AddPlatform(bool i_IsButtonClicked);
    void onAddPlatformClick();
    void LoadSavedPlatform();
    void DeactivateAllPlatfoems();
    void MakeUntouchableAllPlatforms();
    void MakeTouchableAllPlatforms();
    void retriveData(Platform& i_Item);
    // Where a platform without a saved place appears: the spawn point, else its own layout place,
    // else any layout place, the first that no other active platform covers (its own layout
    // place when all are covered).
    engine::Vec3 FreeSpawnPosition(const Platform& i_Item) const;
    void updateCameraFOV();
    // A drag destination brought into the drag area (its z kept).
    engine::Vec3 ClampToDragArea(const engine::Vec3& i_Destination) const;
    void onReset();
    void onLevelStarted();

    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace CorvaneSDKSlim
