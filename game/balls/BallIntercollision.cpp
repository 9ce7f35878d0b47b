/*
 * Keeps the physics layers and the settings toggle in step with IsBallIntercollision: the setter,
 * enabling and a game reset all end in UpdateBallLayerCollision, which reads the value from the
 * configuration.
 */
#include "game/balls/BallIntercollision.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Toggle.h"
#include "game/balls/BallServices.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"
#include "game/track/eLayers.h"

namespace CorvaneSDKSlim {

void BallIntercollision::SetBallIntercollision(bool i_value) {
    balls::GamePlay().IsBallIntercollision = i_value;
    UpdateBallLayerCollision();
}

void BallIntercollision::UpdateBallLayerCollision() {
    const bool collide = balls::GamePlay().IsBallIntercollision;
    if (engine::PhysicsWorld* physics = balls::Physics())
        physics->IgnoreLayerCollision(LayerOf(eLayers::Ball), LayerOf(eLayers::Ball), !collide);
    // Set without notifying, so that showing the value cannot set off the toggle's own change
    // handling.
    if (engine::Toggle* toggle = m_Toggle.Get())
        toggle->SetIsOnWithoutNotify(collide);
}

void BallIntercollision::OnEnable() {
    GameManagerV1::GameManagerBase::OnGameReset.Add(this, &BallIntercollision::UpdateBallLayerCollision);
    // The event covers later resets only, so the current value is applied here.
    UpdateBallLayerCollision();
}

void BallIntercollision::OnDisable() {
    GameManagerV1::GameManagerBase::OnGameReset.Remove(this, &BallIntercollision::UpdateBallLayerCollision);
}

} // namespace CorvaneSDKSlim
