/*
 * Builds the camera objects, then the manager that looks them up by name, tag and type, and last
 * the player, which is handed the virtual camera and its transposer directly. Names, parents and
 * the order of creation therefore matter: a renamed or later-made object would not be found by
 * CameraManager::SetRef.
 */
#include "game/camera/CameraRig.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/camera/CameraManager.h"
#include "game/input/Player.h"

namespace CorvaneSDKSlim {
namespace {

// A press looks for platforms on their money-trigger layer and on the layer of their "Raycast
// Collider": a trigger of its own layer, so that passing balls do not take it for a money trigger.
constexpr int k_PlatformLayer = 7;
// The layer of the "Raycast Collider" triggers.
constexpr int k_PlatformRaycastLayer = 8;

} // namespace

void BuildCameraRig(engine::World& world) {
    // A world that already has a driver keeps it, so that two do not drive the same cameras.
    if (!world.GetSystem<engine::CameraDriver>())
        world.AddSystem<engine::CameraDriver>(world);
    engine::Scene& scene = world.GetScene();
    auto& rig = scene.CreateGameObject("CameraManager");
    auto& gimbal = scene.CreateGameObject("Gimbal", &rig);
    auto& dolly = scene.CreateGameObject("Dolly", &gimbal);
    auto& mainObject = scene.CreateGameObject("Main Camera", &dolly);
    mainObject.Tag(engine::Camera::kMainCameraTag);
    auto& main = *mainObject.AddComponent<engine::Camera>();
    main.Orthographic(true);
    // Same size as the virtual camera below, whose lens the driver copies onto this camera, so the
    // view does not jump when it first does.
    main.OrthographicSize(k_StartOrthographicSize);
    auto& merge = scene.CreateGameObject("Merge Point", &mainObject);
    // As a child of the main camera the point moves and turns with it, staying 5 units along its
    // local z.
    merge.transform().LocalPosition({0, 0, 5});

    auto& vcamObject = scene.CreateGameObject("Game VCam", &rig);
    vcamObject.transform().LocalPosition({0, 0, -10});
    auto& vcam = *vcamObject.AddComponent<engine::VirtualCamera>();
    vcam.OrthographicSize(k_StartOrthographicSize);
    vcamObject.AddComponent<engine::Transposer>();

    auto& uiObject = scene.CreateGameObject("Camera UI", &rig);
    uiObject.AddComponent<engine::Camera>()->Orthographic(true);

    auto& manager = *rig.AddComponent<CameraManager>();
    // Must come after all the objects above exist. The returned list of missing parts is not
    // needed, as each part it checks for was just made.
    manager.SetRef();

    auto& playerObject = scene.CreateGameObject("Player");
    auto& player = *playerObject.AddComponent<Player>();
    player.RayHitLayer = engine::LayerMask::Of({k_PlatformLayer, k_PlatformRaycastLayer});
    player.m_VirtualCamera = &vcam;
    // Relies on the Transposer having been added to the virtual camera's object above.
    player.m_Transposer = vcam.GetTransposer();
}

} // namespace CorvaneSDKSlim
