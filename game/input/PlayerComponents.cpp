#include "game/input/PlayerComponents.h"

#include "engine/camera/DollyCart.h"
#include "engine/camera/RailPath.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/camera/TargetRotor.h"
#include "game/camera/ZoomOutSystem.h"
#include "game/camera/ZoomOutTrigger.h"
#include "game/input/InputManager.h"
#include "game/input/JoystickUI.h"
#include "game/input/Player.h"

namespace CorvaneSDKSlim {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Register<InputManager>([](engine::FieldList<InputManager>& f) {
        f.Add("DontDestroyLoad", &InputManager::DontDestroyLoad);
        f.Add("LogScreenData", &InputManager::LogScreenData);
    });
    // The images, canvas and scaler are found by name and among the parents when the file is read.
    registry.Register<JoystickUI>();
    registry.Register<Player>([](engine::FieldList<Player>& f) {
        f.Add("DontDestroyLoad", &Player::DontDestroyLoad);
        f.Add("RayHitLayer", &Player::RayHitLayer);
        f.Add("m_DummyParticle", &Player::m_DummyParticle);
        f.Add("m_VirtualCamera", &Player::m_VirtualCamera);
        f.Add("m_Transposer", &Player::m_Transposer);
    });
    // The rig's references are gathered from the loaded scene (SetRef).
    registry.Register<CameraManager>([](engine::FieldList<CameraManager>& f) {
        f.Add("DontDestroyLoad", &CameraManager::DontDestroyLoad);
    });
    registry.Register<ZoomOutSystem>([](engine::FieldList<ZoomOutSystem>& f) {
        f.Add("FramePositions", &ZoomOutSystem::FramePositions);
        f.Add("VirtualCamera", &ZoomOutSystem::VirtualCamera);
        f.Add("ScalableWall", &ZoomOutSystem::ScalableWall);
        f.Add("m_DecreaseDistance", &ZoomOutSystem::m_DecreaseDistance);
        f.Add("m_StartScale", &ZoomOutSystem::m_StartScale);
        f.Add("minZoom", &ZoomOutSystem::minZoom);
        f.Add("maxZoom", &ZoomOutSystem::maxZoom);
        f.Add("MinWallSale", &ZoomOutSystem::MinWallSale);
        f.Add("MaxWallSacale", &ZoomOutSystem::MaxWallSacale);
        f.Add("minYoffset", &ZoomOutSystem::minYoffset);
        f.Add("maxYoffset", &ZoomOutSystem::maxYoffset);
        f.Add("m_Id", &ZoomOutSystem::m_Id);
    });
    // Its platform is the one on the same object, taken when the file is read.
    registry.Register<ZoomOutTrigger>();
    registry.Register<TargetRotor>(
        [](engine::FieldList<TargetRotor>& f) { f.Add("m_DollyCart", &TargetRotor::m_DollyCart); });
}

} // namespace CorvaneSDKSlim
