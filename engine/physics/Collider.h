#pragma once
// The base of the collider components (sphere, box, mesh). A collider belongs to the nearest
// enabled Rigidbody on its own object or up its parents and moves with it; without one it is
// static (it still follows its object's transform, which the physics world reads before each step).
//
// A collider takes part in physics while it is enabled on an active object. Disabling it, or
// deactivating or destroying its object, during a contact ends the contact with an exit at once:
// the game dims a platform by disabling colliders that may be touching, and a contact that silently
// vanished would leave its listeners believing it still lasts.
#include <memory>

#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderRecord;
class ColliderShape;
class PhysicsScene;
class ContactTracker;
} // namespace detail

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and pushes nothing. Turning the flag
    // on or off during a contact keeps the contact if it is still a trigger contact (the other side
    // is a trigger too); otherwise the trigger contact ends with an exit and a solid one may begin.
    bool IsTrigger() const { return m_isTrigger; }
    void IsTrigger(bool trigger);

    // Read at every contact, so a change applies from the next physics step.
    const PhysicMaterial& Material() const { return m_material; }
    void Material(const PhysicMaterial& material) { m_material = material; }

    // The body this collider moves with, or nullptr when it is static.
    Rigidbody* AttachedRigidbody() const;

    // The world-space box around the collider at its object's current transform (enabled or not).
    virtual Bounds WorldBounds() const = 0;
    // Offset of the shape from the object's origin, in the object's local space.
    virtual Vec3 Centre() const { return {0, 0, 0}; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    // The Bullet shape for the current parameters, at the object's unit scale. `convexOnly` asks
    // for a shape a moving body can carry (a mesh becomes its convex hull).
    virtual std::unique_ptr<detail::ColliderShape> MakeShape(bool convexOnly) const = 0;
    // True for a triangle mesh that is not its own hull.
    virtual bool IsConcave() const { return false; }
    // Subclasses call this after changing a parameter of the shape (size, centre, mesh).
    void ShapeChanged();

private:
    friend class detail::PhysicsScene;
    friend class detail::ContactTracker;

    std::unique_ptr<detail::ColliderRecord> m_record;
    PhysicMaterial m_material;
    bool m_isTrigger = false;
};

} // namespace engine
