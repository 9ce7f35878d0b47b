#pragma once
// The scene's cameras and the game's virtual camera: pinch zoom, and the sideways slide between
// two tracks (slide out, reset the game, load the next level, slide in, start the game).
#include "engine/scene/Object.h"
#include "game/config/CameraVariablesEditor.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
class Transform;
class VirtualCamera;
} // namespace engine

namespace CorvaneSDKSlim {

class CameraManager : public Singleton<CameraManager> {
    BT_COMPONENT(CameraManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::CameraManager)
public:
    using Config = CameraManager_Config;

    engine::Ref<engine::GameObject> m_Rig;
    engine::Ref<engine::GameObject> m_Gimbal;
    engine::Ref<engine::GameObject> m_Dolly;
    engine::Ref<engine::Camera> m_MainCamera;
    engine::Ref<engine::Camera> m_UICamera;
    engine::Ref<engine::GameObject> m_MergePoint;
    engine::Ref<engine::VirtualCamera> m_GameVCam;
    bool m_IsSwitchNeeded = false;

    engine::Camera* MainCamera() const { return m_MainCamera.Get(); }
    engine::Camera* UICamera() const { return m_UICamera.Get(); }
    engine::Transform* MergePoint() const;
    engine::VirtualCamera* GameCam() const { return m_GameVCam.Get(); }
    static const Config& m_Config();

    // Gathers the rig: "Gimbal", "Dolly" and "Merge Point" below this object, the main camera, the
    // camera of "Camera UI" and the first virtual camera of the scene. Returns what is missing
    // (empty when the rig is complete).
    std::string SetRef();

    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

    void onTouchZoomDelta(float i_Delta);
    void onStartSwitching();
    void onEndSwithcing();

private:
    void onLevelLoaded();
    void FrameCurrentLevel();

    bool m_ZoomSubscribed = false;
    // The world x at which the current level frames the game camera; the slides are relative to it.
    float m_FramedX = 0;
};

} // namespace CorvaneSDKSlim
