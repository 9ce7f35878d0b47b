/*
 * Finds the rail cart among the children once, then sets its speed on each update; the cart itself
 * does the moving.
 */
#include "game/camera/TargetRotor.h"

#include "engine/camera/DollyCart.h"
#include "engine/camera/RailPath.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "game/config/GameConfig.h"

namespace CorvaneSDKSlim {

void TargetRotor::OnLoaded(engine::LoadContext& context) {
    if (!m_DollyCart)
        m_DollyCart = gameObject().GetComponentInChildren<engine::DollyCart>(true);
    if (!m_DollyCart)
        context.Fail("TargetRotor needs a DollyCart among its children");
}

// Repeats the search for a rotor that did not go through OnLoaded. A missing cart is no error
// here: the start position stays 0 and Update does nothing.
void TargetRotor::Awake() {
    if (!m_DollyCart)
        m_DollyCart = gameObject().GetComponentInChildren<engine::DollyCart>(true);
    if (engine::DollyCart* cart = m_DollyCart.Get())
        m_initialPosition = cart->Position();
}

void TargetRotor::Update() {
    if (engine::DollyCart* cart = m_DollyCart.Get())
        cart->Speed(GameConfig::Instance()->GamePlay.CameraRotationSpeed);
}

} // namespace CorvaneSDKSlim
