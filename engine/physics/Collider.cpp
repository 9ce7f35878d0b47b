#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::Collider() : m_record(std::make_unique<detail::ColliderRecord>(*this)) {}

Collider::~Collider() {
    // Normally OnDisable has already taken it out; this covers a collider freed without one.
    if (m_record->scene)
        m_record->scene->Unregister(*m_record, false);
}

void Collider::IsTrigger(bool trigger) {
    if (m_isTrigger == trigger)
        return;
    m_isTrigger = trigger;
    if (m_record->scene)
        m_record->scene->TriggerChanged(*m_record);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (m_record->scene)
        return m_record->body ? m_record->body->rigidbody : nullptr;
    for (const GameObject* go = &gameObject(); go; go = go->Parent())
        if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled())
            return rb;
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
    if (!physics) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            log::Error("\"{}\": a collider was enabled in a world without a PhysicsWorld; it touches nothing "
                       "(add one with world.AddSystem<engine::PhysicsWorld>(world))",
                       gameObject().Name());
        }
        return;
    }
    physics->Scene().Register(*m_record);
}

void Collider::OnDisable() {
    // A world being torn down ends its contacts silently: the listeners are going too, and a
    // callback then could reach managers already gone.
    if (m_record->scene)
        m_record->scene->Unregister(*m_record, !gameObject().GetScene().TearingDown());
}

void Collider::ShapeChanged() {
    if (m_record->scene)
        m_record->scene->ShapeChanged(*m_record);
    else
        m_record->shape.reset(); // kept from the last registration, now out of date
}

} // namespace engine
