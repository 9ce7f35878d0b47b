#pragma once
// A body that moves its object and the colliders on it and below it (down to the next body).
//
// Dynamic bodies are moved by the physics world: gravity, forces, contacts. After each step their
// pose is written into the transform; a transform changed by game code between steps moves
// (teleports) the body there, keeping its velocity. Kinematic bodies follow their transform and
// push nothing by themselves: moving one by its transform is a teleport, as it is for static
// colliders. A kinematic body has no velocity of its own: it reads as zero and writes are ignored.
//
// Velocities are world-space, metres per second and radians per second. Constraints freeze world
// axes. Disabling the body (or deactivating its object) stops it: it comes back at rest.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
struct BodyRecord;
class PhysicsScene;
} // namespace detail

enum class ForceMode {
    Force,          // newtons, spread over the next step: dv = F * dt / m
    Acceleration,   // like Force but ignoring mass: dv = a * dt
    Impulse,        // newton-seconds, at once: dv = J / m
    VelocityChange, // at once, ignoring mass: dv = v
};

enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

class Rigidbody final : public Component {
    BT_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    bool IsKinematic() const { return m_kinematic; }
    // Turning a body kinematic stops it (velocities zero).
    void IsKinematic(bool kinematic);

    float Mass() const { return m_mass; }
    // Must be positive; anything else is refused (logged) and the old mass kept.
    void Mass(float mass);

    Vec3 Velocity() const;
    void Velocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void AngularVelocity(const Vec3& radiansPerSecond);

    bool UseGravity() const { return m_useGravity; }
    void UseGravity(bool use);

    RigidbodyConstraints Constraints() const { return m_constraints; }
    void Constraints(RigidbodyConstraints constraints);

    // Bullet's damping: the fraction of velocity lost per second, 0 to 1 (clamped).
    float Drag() const { return m_drag; }
    void Drag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void AngularDrag(float drag);

    // Ignored on a kinematic body.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::PhysicsScene;

    void ApplyFactors();
    void ApplyDamping();

    std::unique_ptr<detail::BodyRecord> m_record;
    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_kinematic = false;
    bool m_useGravity = true;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
};

} // namespace engine
