// Which pairs may touch, and the Bullet hooks that apply it.
#include "engine/physics/Bullet.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {
namespace {

// The body a Bullet object moves with (a collider's body, or the body itself); nullptr: static.
BodyRecord* OwnerOf(const btCollisionObject& o) {
    // A body object carries its BodyRecord directly, while a collider standing alone leads to its
    // body through its own record. The tag must be tested before the cast, because the user
    // pointer has no type of its own.
    if (o.getUserIndex() == kTagBody)
        return static_cast<BodyRecord*>(o.getUserPointer());
    if (o.getUserIndex() == kTagCollider)
        return static_cast<ColliderRecord*>(o.getUserPointer())->body;
    return nullptr;
}

bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const ColliderRecord*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderRecord*>(shape1->getUserPointer());
    // Without a record on both shapes there is no rule to apply, so the pair is let through.
    if (!a || !b || !a->scene)
        return true;
    return a->scene->PairMayTouch(*a, *b);
}

bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const ColliderRecord* a = PhysicsScene::ColliderOf(w0);
    const ColliderRecord* b = PhysicsScene::ColliderOf(w1);
    // Leaves the friction and restitution Bullet has already put in the contact point when either
    // side has no collider record.
    if (!a || !b)
        return false;
    const PhysicMaterial& ma = a->collider->Material();
    const PhysicMaterial& mb = b->collider->Material();
    cp.m_combinedFriction =
        CombineMaterialValue(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
    cp.m_combinedRestitution =
        CombineMaterialValue(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

} // namespace

void InstallBulletCallbacks() {
    // The first hook covers a compound against a single shape, the second a compound against
    // another compound. Both are needed for child pairs to follow the same rules.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gContactAddedCallback = &CombineMaterials;
}

// The central rule for two colliders, used by the compound hook, by the dispatcher and by
// PairAllowed. The answer does not depend on which collider comes first.
bool PhysicsScene::PairMayTouch(const ColliderRecord& a, const ColliderRecord& b) const {
    if (!a.serial || !b.serial || &a == &b)
        return false;
    // Colliders of one body never touch each other. The null test matters: two static colliders
    // both have a null body but do not belong together.
    if (a.body && a.body == b.body)
        return false;
    const bool aTrigger = a.collider->IsTrigger(), bTrigger = b.collider->IsTrigger();
    if (aTrigger || bTrigger) {
        // A trigger needs a body of some kind on at least one side; a kinematic one is enough
        // here, and Heard narrows that further.
        if (!a.body && !b.body)
            return false;
    } else {
        const bool aDynamic = a.body && a.body->IsDynamic();
        const bool bDynamic = b.body && b.body->IsDynamic();
        // Solid colliders need a dynamic body on one side. A kinematic platform against a static
        // floor is refused, while the same platform against a falling ball is allowed.
        if (!aDynamic && !bDynamic)
            return false;
    }
    return !LayersIgnored(a.collider->gameObject().Layer(), b.collider->gameObject().Layer());
}

bool PhysicsScene::PairAllowed(const ColliderRecord& a, const ColliderRecord& b) const {
    // A trigger pair without a dynamic body on either side (PairMayTouch lets only triggers have
    // none) needs a kinematic trigger layer.
    return PairMayTouch(a, b) && Heard(a, b);
}

// A dynamic body on either side is enough. Otherwise one of the two layers must be a kinematic
// trigger layer; it need not be both.
bool PhysicsScene::Heard(const ColliderRecord& a, const ColliderRecord& b) const {
    if ((a.body && a.body->IsDynamic()) || (b.body && b.body->IsDynamic()))
        return true;
    return KinematicTriggerLayer(a.collider->gameObject().Layer()) ||
           KinematicTriggerLayer(b.collider->gameObject().Layer());
}

// Finds the collider behind a Bullet object. The child index matters only for a compound, so
// callers pass -1 for everything else.
ColliderRecord* PhysicsScene::ColliderOf(const btCollisionObject& o, int childIndex) {
    if (o.getUserIndex() == kTagCollider)
        return static_cast<ColliderRecord*>(o.getUserPointer());
    if (o.getUserIndex() != kTagBody)
        return nullptr;
    auto* b = static_cast<BodyRecord*>(o.getUserPointer());
    switch (b->layout) {
    case BodyLayout::Direct:
        return b->direct;
    case BodyLayout::Compound:
        // An index of -1 or one past the end gives nullptr, so a compound asked about as a whole
        // has no single collider.
        return childIndex >= 0 && childIndex < static_cast<int>(b->children.size())
                   ? b->children[static_cast<size_t>(childIndex)]
                   : nullptr;
    // An Empty body carries no solid collider, and the colliders of a Kinematic body are objects
    // of their own.
    default:
        return nullptr;
    }
}

ColliderRecord* PhysicsScene::ColliderOf(const btCollisionObjectWrapper* w) {
    // The wrapper of a compound child or of a mesh triangle sits below the collider's own shape.
    for (const btCollisionObjectWrapper* at = w; at; at = at->m_parent)
        if (void* p = at->getCollisionShape()->getUserPointer())
            return static_cast<ColliderRecord*>(p);
    // No shape on the way up had a record, so the object itself is asked. With -1 this finds a
    // lone collider or a directly carried one, but not a compound's child.
    return w ? ColliderOf(*w->getCollisionObject(), -1) : nullptr;
}

// Unlike OwnerOf, this gives nullptr for a collider standing alone, even if that collider moves
// with a body.
BodyRecord* PhysicsScene::BodyOf(const btCollisionObject& o) {
    return o.getUserIndex() == kTagBody ? static_cast<BodyRecord*>(o.getUserPointer()) : nullptr;
}

bool PhysicsScene::IsCompound(const btCollisionObject& o) {
    const BodyRecord* b = BodyOf(o);
    return b && b->layout == BodyLayout::Compound;
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!o0 || !o1)
        return true;
    const BodyRecord* b0 = OwnerOf(*o0);
    const BodyRecord* b1 = OwnerOf(*o1);
    if (!b0 && !b1)
        return false; // two static colliders
    if (b0 == b1)
        return false; // one body
    // A dynamic body that carries nothing solid touches nothing.
    for (const btCollisionObject* o : {o0, o1}) {
        const BodyRecord* b = PhysicsScene::BodyOf(*o);
        if (b && b->layout == BodyLayout::Empty)
            return false;
    }
    // Layers that ignore each other (balls among themselves while they pass through one another):
    // no pair at all, rather than one the narrow phase turns down every step. A compound body is
    // judged child by child later. IgnoreLayerCollision refreshes the pairs when a switch changes.
    const ColliderRecord* c0 = PhysicsScene::ColliderOf(*o0, -1);
    const ColliderRecord* c1 = PhysicsScene::ColliderOf(*o1, -1);
    if (c0 && c1 &&
        m_scene->LayersIgnored(c0->collider->gameObject().Layer(), c1->collider->gameObject().Layer()))
        return false;
    // Dynamic bodies are in the world as bodies; everything else stands alone as a collider.
    if (o0->getUserIndex() != kTagCollider || o1->getUserIndex() != kTagCollider)
        return true;
    return m_scene->Heard(*static_cast<const ColliderRecord*>(o0->getUserPointer()),
                          *static_cast<const ColliderRecord*>(o1->getUserPointer()));
}

bool Dispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    // Bullet's own test comes first, so whatever it rejects stays rejected.
    if (!btCollisionDispatcher::needsCollision(body0, body1))
        return false;
    // A compound is judged child by child (ChildShapesMayTouch and the contact tracker).
    if (PhysicsScene::IsCompound(*body0) || PhysicsScene::IsCompound(*body1))
        return true;
    const ColliderRecord* a = PhysicsScene::ColliderOf(*body0, -1);
    const ColliderRecord* b = PhysicsScene::ColliderOf(*body1, -1);
    // An object without a collider record, such as an Empty body, collides with nothing.
    return a && b && m_scene->PairMayTouch(*a, *b);
}

// Bullet calls this in each substep after collision detection and before the solver. Collect
// therefore sees fresh contact points, can still remove them before they push anything, and reads
// velocities the solver has not yet changed.
void DynamicsWorld::calculateSimulationIslands() {
    m_tracker->Collect(*getDispatcher());
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

} // namespace engine::detail
