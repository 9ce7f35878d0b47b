/*
 * Wraps one Bullet body, held in m_record, and keeps its settings in fields beside it. A setting
 * is stored first, then written into the body or, when the body is registered, passed on to the
 * scene where the change concerns it. A null m_record->scene stands for "not registered". OnEnable
 * hands the record to the world's physics scene; OnDisable and the destructor take it out again.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

// m_record is declared first, so the record is built before m_mass and the other fields get their
// defaults; setup that reads them has to wait for the constructor body. Bullet takes zero inertia
// as no response to torque.
Rigidbody::Rigidbody() : m_record(std::make_unique<detail::BodyRecord>(*this)) {
    m_record->body.setMassProps(m_mass, btVector3(0, 0, 0));
    ApplyFactors();
    ApplyDamping();
}

// Runs while m_record is still alive, so the scene can let go of the record before it is freed.
Rigidbody::~Rigidbody() {
    if (m_record->scene)
        m_record->scene->Unregister(*m_record);
}

void Rigidbody::IsKinematic(bool kinematic) {
    if (m_kinematic == kinematic)
        return;
    m_kinematic = kinematic;
    if (kinematic) {
        m_record->body.setLinearVelocity(btVector3(0, 0, 0));
        m_record->body.setAngularVelocity(btVector3(0, 0, 0));
        // Forces added since the last step go too, or they could still act once the body is
        // dynamic again.
        m_record->body.clearForces();
    }
    if (m_record->scene)
        m_record->scene->BodyModeChanged(*m_record);
}

void Rigidbody::Mass(float mass) {
    // The negated test also refuses NaN, for which every comparison is false; infinity passes it
    // and is caught by isfinite.
    if (!(mass > 0) || !std::isfinite(mass)) {
        log::Error("Rigidbody: mass {} refused (it must be a positive number); kept {}", mass, m_mass);
        return;
    }
    m_mass = mass;
    if (m_record->scene)
        m_record->scene->MassChanged(*m_record);
    else
        m_record->body.setMassProps(m_mass, btVector3(0, 0, 0));
}

Vec3 Rigidbody::Velocity() const {
    return m_kinematic ? Vec3(0) : detail::FromBt(m_record->body.getLinearVelocity());
}

void Rigidbody::Velocity(const Vec3& velocity) {
    if (m_kinematic)
        return;
    // Multiplying by the factor drops frozen axes: with FreezePositionY set, a velocity of (1, 2,
    // 3) is stored as (1, 0, 3).
    m_record->body.setLinearVelocity(detail::ToBt(velocity) * m_record->body.getLinearFactor());
}

Vec3 Rigidbody::AngularVelocity() const {
    return m_kinematic ? Vec3(0) : detail::FromBt(m_record->body.getAngularVelocity());
}

void Rigidbody::AngularVelocity(const Vec3& radiansPerSecond) {
    if (m_kinematic)
        return;
    m_record->body.setAngularVelocity(detail::ToBt(radiansPerSecond) * m_record->body.getAngularFactor());
}

void Rigidbody::UseGravity(bool use) {
    if (m_useGravity == use)
        return;
    m_useGravity = use;
    if (m_record->scene)
        m_record->scene->GravityChanged(*m_record);
}

void Rigidbody::Constraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    ApplyFactors();
}

void Rigidbody::ApplyFactors() {
    auto factor = [&](RigidbodyConstraints flag) { return HasConstraint(m_constraints, flag) ? 0.0f : 1.0f; };
    const btVector3 linear(factor(RigidbodyConstraints::FreezePositionX),
                           factor(RigidbodyConstraints::FreezePositionY),
                           factor(RigidbodyConstraints::FreezePositionZ));
    const btVector3 angular(factor(RigidbodyConstraints::FreezeRotationX),
                            factor(RigidbodyConstraints::FreezeRotationY),
                            factor(RigidbodyConstraints::FreezeRotationZ));
    btRigidBody& body = m_record->body;
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // A frozen axis also stops moving at once, not only from the next push on.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

void Rigidbody::Drag(float drag) {
    m_drag = math::Clamp01(drag);
    ApplyDamping();
}

void Rigidbody::AngularDrag(float drag) {
    m_angularDrag = math::Clamp01(drag);
    ApplyDamping();
}

void Rigidbody::ApplyDamping() {
    m_record->body.setDamping(m_drag, m_angularDrag);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // An unregistered body ignores forces as well, so a push given before OnEnable is lost, not
    // saved up.
    if (m_kinematic || !m_record->scene)
        return;
    btRigidBody& body = m_record->body;
    const btVector3 f = detail::ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by mass, so multiplying first cancels it: 3 m/s² on mass 2 becomes 6 N,
        // which gives 3 m/s² again.
        body.applyCentralForce(f * m_mass);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body.applyCentralImpulse(f * m_mass);
        break;
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
    if (!physics) {
        // Static, so the error is logged once per run, not once per body.
        static bool reported = false;
        if (!reported) {
            reported = true;
            log::Error("\"{}\": a rigidbody was enabled in a world without a PhysicsWorld; it does not move",
                       gameObject().Name());
        }
        return;
    }
    physics->Scene().Register(*m_record);
}

void Rigidbody::OnDisable() {
    if (m_record->scene)
        m_record->scene->Unregister(*m_record);
}

} // namespace engine
