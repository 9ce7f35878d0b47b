#pragma once
// The start-up scene's camera rig, built in code until the scene comes from content: the camera
// manager with "Gimbal" / "Dolly" / "Main Camera" and "Merge Point", the game's virtual camera,
// "Camera UI" and the player. The press surface is the HUD's "Input" (game/hud/HudStartup.h).
namespace engine {
class World;
}

namespace CorvaneSDKSlim {

// The rig's main camera is orthographic at the track's starting size.
inline constexpr float k_StartOrthographicSize = 5.6f;

void BuildCameraRig(engine::World& world);

} // namespace CorvaneSDKSlim
