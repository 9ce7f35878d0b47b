#pragma once
// One per level, on the level's camera target: tells the bought platforms when the track's framing
// is settled, stretches the back wall to the track height, and reports the distance the platform
// set widens the camera by.
#include <string>
#include <vector>

#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace CorvaneSDKSlim {

class ZoomOutSystem : public engine::Component {
    BT_COMPONENT(ZoomOutSystem)
public:
    using PlatformEvent = engine::Event<>;
    static inline PlatformEvent OnPlatformMoving = [] {
        PlatformEvent e;
        e.Add([] {});
        return e;
    }();
    static inline PlatformEvent OnPlatformMovingEnded = [] {
        PlatformEvent e;
        e.Add([] {});
        return e;
    }();

    std::vector<engine::Ref<engine::GameObject>> FramePositions;
    engine::Ref<engine::VirtualCamera> VirtualCamera;
    engine::Ref<engine::GameObject> ScalableWall;
    float m_DecreaseDistance = 0;
    float m_StartScale = 0, minZoom = 0, maxZoom = 0, MinWallSale = 0, minYoffset = 0, maxYoffset = 0;
    float MaxWallSacale = 1;
    int m_CurrentIndex = 0;
    engine::Ref<engine::Transposer> transposer;
    float m_OffsetFromSpawnpoint = 0;
    std::string m_Id;
    bool m_IsSet = false;

    // From the camera target to the frame marker of the current track: marker n - 1 with n platforms
    // on it (the first with none, the last with more than there are markers); 0 without a marker.
    float Distance() const;
    const engine::GameObject* CurrentFrame() const;
    void UpdateCameraZoom();

    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void onZoomTriggerEnabled();
    void onAllPlatformSpawned();
    void onLevelStarted();
    void onReset();
    engine::Routine WaitForFirstPlatform();
};

} // namespace CorvaneSDKSlim
