/*
 * Registers the camera's component types and ties each content key to the member it fills. Fields
 * left out of the lists are state the components work out for themselves when they load, wake or
 * are enabled.
 */
#include "game/camera/CameraComponents.h"

#include "engine/camera/DollyCart.h"
#include "engine/camera/RailPath.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/camera/CameraManager.h"
#include "game/camera/TargetRotor.h"
#include "game/camera/ZoomOutSystem.h"
#include "game/camera/ZoomOutTrigger.h"

namespace CorvaneSDKSlim {

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
    // The rig's references are gathered from the loaded scene (SetRef).
    registry.Register<CameraManager>([](engine::FieldList<CameraManager>& f) {
        f.Add("DontDestroyLoad", &CameraManager::DontDestroyLoad);
    });
    // The transposer, the spawn point offset and m_IsSet are not listed, since ZoomOutSystem sets
    // them at run time.
    registry.Register<ZoomOutSystem>([](engine::FieldList<ZoomOutSystem>& f) {
        // The first entry must be set, or ZoomOutSystem::OnLoaded fails the load.
        f.Add("FramePositions", &ZoomOutSystem::FramePositions);
        // May be left out: OnEnable then takes the camera manager's game camera.
        f.Add("VirtualCamera", &ZoomOutSystem::VirtualCamera);
        f.Add("ScalableWall", &ZoomOutSystem::ScalableWall);
        f.Add("m_DecreaseDistance", &ZoomOutSystem::m_DecreaseDistance);
        f.Add("m_StartScale", &ZoomOutSystem::m_StartScale);
        f.Add("minZoom", &ZoomOutSystem::minZoom);
        f.Add("maxZoom", &ZoomOutSystem::maxZoom);
        // Keys are matched as spelled, so renaming this one or the next means changing the content
        // files with it.
        f.Add("MinWallSale", &ZoomOutSystem::MinWallSale);
        f.Add("MaxWallSacale", &ZoomOutSystem::MaxWallSacale);
        f.Add("minYoffset", &ZoomOutSystem::minYoffset);
        f.Add("maxYoffset", &ZoomOutSystem::maxYoffset);
        // An empty id is replaced by a generated one on load.
        f.Add("m_Id", &ZoomOutSystem::m_Id);
    });
    // Its platform is the one on the same object, taken when the file is read.
    registry.Register<ZoomOutTrigger>();
    // The cart may be left out when there is one among the rotor's children, as OnLoaded looks for
    // it there.
    registry.Register<TargetRotor>(
        [](engine::FieldList<TargetRotor>& f) { f.Add("m_DollyCart", &TargetRotor::m_DollyCart); });
}

} // namespace CorvaneSDKSlim
