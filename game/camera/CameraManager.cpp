#include "game/camera/CameraManager.h"

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalEvents.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/input/InputManager.h"

namespace CorvaneSDKSlim {
namespace {

using GameEvents = GameManagerV1::GameManagerBase;

const CameraVariablesEditor& CameraVars() {
    return GameConfig::Instance()->Camera;
}

// No ease in the configuration means the library's default.
engine::Ease ToEngine(const OptionalEase& ease) {
    return ease.value_or(engine::kDefaultEase);
}

float Clamp(float v, engine::Vec2 limits) {
    return std::clamp(v, limits.x, std::max(limits.x, limits.y));
}

} // namespace

const CameraManager::Config& CameraManager::m_Config() {
    return CameraVars().SwitchConfig;
}

engine::Transform* CameraManager::MergePoint() const {
    engine::GameObject* point = m_MergePoint.Get();
    return point ? &point->transform() : nullptr;
}

std::string CameraManager::SetRef() {
    engine::GameObject& self = gameObject();
    engine::Scene& scene = self.GetScene();
    m_Rig = &self;
    m_Gimbal = self.FindDeepChild("Gimbal");
    m_Dolly = self.FindDeepChild("Dolly");
    m_MergePoint = self.FindDeepChild("Merge Point");
    m_MainCamera = nullptr;
    m_UICamera = nullptr;
    std::vector<engine::Camera*> cameras;
    scene.FindObjectsOfType(cameras, true);
    // The rig's own main camera first: levels may carry cameras of their own as framing markers.
    for (engine::Camera* camera : cameras)
        if (camera->gameObject().CompareTag(engine::Camera::kMainCameraTag) &&
            camera->gameObject().IsDescendantOf(self)) {
            m_MainCamera = camera;
            break;
        }
    for (engine::Camera* camera : cameras) {
        if (!m_MainCamera && camera->gameObject().CompareTag(engine::Camera::kMainCameraTag))
            m_MainCamera = camera;
        if (!m_UICamera && camera->gameObject().Name() == "Camera UI")
            m_UICamera = camera;
    }
    m_GameVCam = scene.FindObjectOfType<engine::VirtualCamera>(true);

    std::string missing;
    const auto need = [&missing](bool present, const char* what) {
        if (!present)
            missing += (missing.empty() ? "" : ", ") + std::string(what);
    };
    need(bool(m_Gimbal), "a child \"Gimbal\"");
    need(bool(m_Dolly), "a child \"Dolly\"");
    need(bool(m_MergePoint), "a child \"Merge Point\"");
    need(bool(m_MainCamera), "a camera tagged \"MainCamera\"");
    need(bool(m_GameVCam), "a virtual camera");
    return missing;
}

void CameraManager::OnLoaded(engine::LoadContext& context) {
    if (const std::string missing = SetRef(); !missing.empty())
        context.Fail("the camera rig lacks " + missing);
}

void CameraManager::OnEnable() {
    m_ZoomSubscribed = static_cast<int>(CameraVars().ZoomType) != 0;
    if (m_ZoomSubscribed)
        InputManager::OnTouchZoomDelta.Add(this, &CameraManager::onTouchZoomDelta);
    GlobalEvents::OnStartSwitching.Add(this, &CameraManager::onStartSwitching);
    GlobalEvents::OnEndSwitching.Add(this, &CameraManager::onEndSwithcing);
    GameEvents::OnLevelLoaded.Add(this, &CameraManager::onLevelLoaded);
}

void CameraManager::OnDisable() {
    if (m_ZoomSubscribed)
        InputManager::OnTouchZoomDelta.Remove(this, &CameraManager::onTouchZoomDelta);
    m_ZoomSubscribed = false;
    GlobalEvents::OnStartSwitching.Remove(this, &CameraManager::onStartSwitching);
    GlobalEvents::OnEndSwitching.Remove(this, &CameraManager::onEndSwithcing);
    GameEvents::OnLevelLoaded.Remove(this, &CameraManager::onLevelLoaded);
}

void CameraManager::onTouchZoomDelta(float i_Delta) {
    if (GameManager::Instance().GameState != eGameState::Playing)
        return;
    const CameraVariablesEditor& vars = CameraVars();
    if (vars.HasZoomType(eCameraZoomType::Dolly)) {
        if (engine::GameObject* dolly = m_Dolly.Get()) {
            engine::Vec3 p = dolly->transform().LocalPosition();
            p.z = Clamp(p.z + vars.ZoomDolly.Sensitivity * i_Delta, vars.ZoomDolly.Limits);
            dolly->transform().LocalPosition(p);
        }
    }
    // The camera driver copies the game virtual camera's lens onto the main camera every frame, so
    // the lens zooms go to the virtual camera when there is one; a write to the main camera alone
    // would last a single frame.
    engine::VirtualCamera* vcam = m_GameVCam.Get();
    engine::Camera* main = m_MainCamera.Get();
    if (vars.HasZoomType(eCameraZoomType::Ortho)) {
        const float size = vcam ? vcam->OrthographicSize() : (main ? main->OrthographicSize() : 0);
        const float next = Clamp(size + vars.ZoomOrtho.Sensitivity * i_Delta, vars.ZoomOrtho.Limits);
        if (vcam)
            vcam->OrthographicSize(next);
        if (main)
            main->OrthographicSize(next);
    }
    if (vars.HasZoomType(eCameraZoomType::Perspective)) {
        const float fov = vcam ? vcam->FieldOfView() : (main ? main->FieldOfView() : 0);
        const float next =
            Clamp(fov + vars.ZoomPerspective.Sensitivity * i_Delta, vars.ZoomPerspective.Limits);
        if (vcam)
            vcam->FieldOfView(next);
        if (main)
            main->FieldOfView(next);
    }
}

void CameraManager::onStartSwitching() {
    m_IsSwitchNeeded = true;
    engine::VirtualCamera* vcam = m_GameVCam.Get();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!vcam || !tweens) {
        GameManager::Instance().ResetGame();
        return;
    }
    // The slide runs relative to where the level framed the camera, so it leaves from the framing
    // the player saw and the next track ends where a fresh launch of it stands.
    engine::Transform& t = vcam->transform();
    const engine::Vec3 p = t.Position();
    t.Position({m_FramedX, p.y, p.z});
    const Config& config = m_Config();
    tweens->Move(t, engine::Axis::X, m_FramedX + config.StartXTarget, config.StartDuration)
        .SetEase(ToEngine(config.StartEase))
        .OnComplete([] { GameManager::Instance().ResetGame(); });
}

// A level frames itself with its camera target and, optionally, a camera of its own named "Main
// Camera" placed as the track should be seen: the game camera takes that camera's place relative to
// the target, and its lens. The level's camera is then only a marker.
void CameraManager::FrameCurrentLevel() {
    engine::VirtualCamera* vcam = m_GameVCam.Get();
    Level* level = LevelManager::IsInstanceNull() ? nullptr : LevelManager::Instance().CurrentLevel.Get();
    engine::GameObject* target = level ? level->CameraTarget.Get() : nullptr;
    if (!vcam || !target)
        return;
    engine::GameObject* marker = level->gameObject().FindChild("Main Camera");
    engine::Camera* own = marker ? marker->GetComponent<engine::Camera>() : nullptr;
    if (!own)
        return;
    vcam->transform().Position(own->transform().Position());
    m_FramedX = own->transform().Position().x;
    vcam->transform().Rotation(own->transform().Rotation());
    vcam->FieldOfView(own->FieldOfView());
    vcam->NearClipPlane(own->NearClipPlane());
    vcam->FarClipPlane(own->FarClipPlane());
    if (own->Orthographic())
        vcam->OrthographicSize(own->OrthographicSize());
    if (engine::Camera* main = m_MainCamera.Get(); main && main != own) {
        main->Orthographic(own->Orthographic());
        own->Enabled(false);
    }
}

void CameraManager::onLevelLoaded() {
    FrameCurrentLevel();
    if (m_IsSwitchNeeded)
        onEndSwithcing();
    else
        GameManager::Instance().StartGame();
}

void CameraManager::onEndSwithcing() {
    engine::VirtualCamera* vcam = m_GameVCam.Get();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    // The tween may outlive the manager; the completion then does nothing.
    const auto finish = [self = engine::Ref<CameraManager>(this)] {
        if (CameraManager* manager = self.Get()) {
            manager->m_IsSwitchNeeded = false;
            GameManager::Instance().StartGame();
        }
    };
    if (!vcam || !tweens) {
        finish();
        return;
    }
    engine::Transform& t = vcam->transform();
    const engine::Vec3 p = t.Position();
    const Config& config = m_Config();
    t.Position({m_FramedX + config.EndXTarget, p.y, p.z});
    tweens->Move(t, engine::Axis::X, m_FramedX, config.EndDuration)
        .SetEase(ToEngine(config.EndEase))
        .OnComplete(finish);
}

} // namespace CorvaneSDKSlim
