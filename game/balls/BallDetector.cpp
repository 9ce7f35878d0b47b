/*
 * Answers whether a ball overlaps the detector's box and, when none does, switches on the child
 * colliders that SetRefs gathered at load.
 */
#include "game/balls/BallDetector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/balls/BallServices.h"
#include "game/config/GameConfig.h"

namespace CorvaneSDKSlim {

bool BallDetector::CheckIfBallInside() {
    if (engine::PhysicsWorld* physics = balls::Physics()) {
        const engine::Transform& t = transform();
        const engine::LayerMask mask{balls::GamePlay().BallLayer.value};
        if (physics->CheckBox(t.Position(), t.LossyScale() * 0.5f, t.Rotation(), mask))
            return true;
    }
    // Also reached without a physics world: the zone then counts as clear.
    EnableColliders(true);
    return false;
}

void BallDetector::EnableColliders(bool i_value) {
    for (const auto& ref : m_Colliders)
        if (engine::Collider* collider = ref.Get())
            collider->Enabled(i_value);
}

void BallDetector::SetRefs() {
    // Emptied first, so a second call does not list a collider twice. The search starts at the
    // children, so a collider on the detector's own object is not picked from there.
    m_Colliders.clear();
    for (const auto& child : gameObject().Children()) {
        std::vector<engine::Collider*> found;
        child->GetComponentsInChildren(found, true);
        for (engine::Collider* c : found)
            m_Colliders.push_back(c);
    }
}

void BallDetector::OnLoaded(engine::LoadContext&) {
    SetRefs();
}

} // namespace CorvaneSDKSlim
