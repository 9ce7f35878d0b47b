/*
 * Tells the component registry how to build the input manager, the joystick UI and the player from
 * content, pairing a text key with a member pointer for each field a layout may set.
 */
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
#include "game/input/InputManager.h"
#include "game/input/JoystickUI.h"
#include "game/input/Player.h"

namespace CorvaneSDKSlim {

// Content names a field by its string, not by the member, so a member can be renamed while its key
// has to stay as existing content spells it.
void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Register<InputManager>([](engine::FieldList<InputManager>& f) {
        f.Add("DontDestroyLoad", &InputManager::DontDestroyLoad);
        f.Add("LogScreenData", &InputManager::LogScreenData);
    });
    // The images, canvas and scaler are found by name and among the parents when the file is read.
    registry.Register<JoystickUI>();
    // The last three keys fill references to other objects, the first two plain settings.
    registry.Register<Player>([](engine::FieldList<Player>& f) {
        f.Add("DontDestroyLoad", &Player::DontDestroyLoad);
        f.Add("RayHitLayer", &Player::RayHitLayer);
        f.Add("m_DummyParticle", &Player::m_DummyParticle);
        f.Add("m_VirtualCamera", &Player::m_VirtualCamera);
        f.Add("m_Transposer", &Player::m_Transposer);
    });
}

} // namespace CorvaneSDKSlim
