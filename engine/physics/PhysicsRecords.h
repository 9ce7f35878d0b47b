#pragma once
// The physics world's bookkeeping for each collider and body component. Each component owns its
// record for its whole life; the scene lists the records that are registered (enabled).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Bullet.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::detail {

class PhysicsScene;
struct BodyRecord;

// What a Bullet collision object's user index says it is; its user pointer is the record.
enum ProxyTag : int { kTagNone = 0, kTagCollider = 1, kTagBody = 2 };

// Where a registered collider's shape sits in the Bullet world.
enum class Placement {
    None,      // nowhere: no shape (an empty mesh collider)
    Alone,     // its own collision object: static colliders, kinematic bodies' colliders and the
               // triggers of a dynamic body that carries more than one collider
    BodyShape, // the whole shape of its dynamic body (the body's only collider, on the body's object,
               // not offset): a ball
    Child,     // one child of its dynamic body's compound shape
};

struct ColliderRecord {
    explicit ColliderRecord(Collider& c) : collider(&c) {}

    Collider* collider;
    PhysicsScene* scene = nullptr; // set while registered
    std::uint32_t serial = 0;      // nonzero while registered; never reused by the same scene
    std::unique_ptr<ColliderShape> shape;
    bool forcedHull = false;  // a concave mesh built as its hull for a moving body
    btCollisionObject object; // used when Placement::Alone
    bool objectInWorld = false;
    BodyRecord* body = nullptr; // the body it moves with; nullptr when static
    Placement placement = Placement::None;
    bool warnedHull = false;
    // What was last pushed into Bullet, to notice moves and scale changes.
    Pose pushed;
    bool pushedValid = false;
    // The transform clock when `pushed` was last found current: no stamp along the chain above it,
    // no move.
    std::uint64_t pushedClock = 0;
    Vec3 appliedScale{1, 1, 1};
};

enum class BodyLayout {
    Kinematic, // not in the Bullet world: its colliders stand alone
    Empty,     // dynamic, nothing solid to carry: moves under gravity and touches nothing
    Direct,    // dynamic, carrying one collider's shape directly
    Compound,  // dynamic, carrying its solid colliders in a compound shape
};

struct BodyRecord {
    explicit BodyRecord(Rigidbody& rb);

    Rigidbody* rigidbody;
    PhysicsScene* scene = nullptr;
    std::uint32_t serial = 0;
    btEmptyShape empty;
    btCompoundShape compound{true, 0};
    btRigidBody body;
    bool inWorld = false;
    BodyLayout layout = BodyLayout::Kinematic;
    std::vector<ColliderRecord*> colliders; // attached, in the order they were attached
    std::vector<ColliderRecord*> children;  // the compound's children by child index
    ColliderRecord* direct = nullptr;       // BodyLayout::Direct
    Pose pulled;                            // the transform as written after the last step
    std::uint64_t pulledClock = 0;          // the transform clock just after `pulled` was written
    bool IsDynamic() const { return layout != BodyLayout::Kinematic; }
};

// Where a collider's shape sits for its object's pose: the centre is in the object's scaled space.
btTransform ShapeTransform(const Collider& c, const Pose& pose);

// Points Bullet's process-wide hooks (compound child filtering, material combining) at ours. They
// find their world through the records, so one installation serves every PhysicsWorld.
void InstallBulletCallbacks();

} // namespace engine::detail
