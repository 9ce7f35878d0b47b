/*
 * Keeps the Bullet world matched to the registered colliders and bodies. Registering a collider
 * finds the nearest body above it and hands both to Attach, which either stands the collider alone
 * or has Relayout rebuild the body. Relayout is the one place that picks a body's layout, and it
 * starts from nothing each time: TakeOut strips the body, then shapes, flags, pose and mass are
 * set before it goes back in. Changes to shape or kinematic mode, and trigger changes that alter
 * the layout, take the same route. Objects leave the world before their shape is swapped or freed,
 * since Bullet holds plain pointers to it.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {
namespace {

// All bits set, so Bullet's own group and mask test passes for every pair and the decision is left
// to OverlapFilter and Dispatcher.
constexpr int kAllGroups = -1;

bool IsZero(const Vec3& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

} // namespace

// Mass 1 and the empty shape are placeholders until Relayout and UpdateMass run. There is no
// motion state, so the pose is written straight to the body.
BodyRecord::BodyRecord(Rigidbody& rb)
    : rigidbody(&rb), body(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &empty, btVector3(0, 0, 0))) {
    body.setUserPointer(this);
    body.setUserIndex(kTagBody);
    // Resting bodies are not put to sleep: Bullet's thresholds would freeze a ball rolling slowly
    // down a gentle slope, and the game already handles still balls itself.
    body.setActivationState(DISABLE_DEACTIVATION);
    // Bullet calls gContactAddedCallback only when one of the two objects carries this flag;
    // without it CombineMaterials would not run for this body.
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

PhysicsScene::PhysicsScene()
    : m_dispatcher(&m_config, *this), m_contacts(*this),
      m_world(m_dispatcher, m_broadphase, m_solver, m_config, m_contacts) {
    InstallBulletCallbacks();
    // Bullet looks algorithms up by the ordered pair of shape types, so sphere-box and box-sphere
    // each need an entry. The swapped flag tells the second that the sphere is the second object.
    m_boxSphere.m_swapped = true;
    m_dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &m_sphereBox);
    m_dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &m_boxSphere);
    m_broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&m_filter);
    m_world.setGravity(btVector3(0, -9.81f, 0));
}

PhysicsScene::~PhysicsScene() {
    // Components outliving their world (not the normal order) are cut loose without callbacks.
    m_contacts.Clear();
    // Clearing scene and serial makes a later Unregister on the same record return at once instead
    // of reaching into a destroyed world.
    for (ColliderRecord* c : m_colliders) {
        RemoveAlone(*c);
        c->scene = nullptr;
        c->serial = 0;
        c->body = nullptr;
        c->placement = Placement::None;
    }
    for (BodyRecord* b : m_bodies) {
        TakeOut(*b);
        b->colliders.clear();
        b->scene = nullptr;
        b->serial = 0;
    }
}

// Walks from the collider's own object towards the root and returns the first body registered
// here. An unregistered body is stepped over, so a collider below a disabled Rigidbody can still
// belong to one higher up.
BodyRecord* PhysicsScene::FindBody(const ColliderRecord& c) const {
    for (const GameObject* go = &c.collider->gameObject(); go; go = go->Parent()) {
        const Rigidbody* rb = go->GetComponent<Rigidbody>();
        if (rb && rb->m_record->scene == this)
            return rb->m_record.get();
    }
    return nullptr;
}

void PhysicsScene::Register(ColliderRecord& c) {
    if (c.scene)
        return;
    c.scene = this;
    c.serial = m_nextSerial++;
    c.object.setUserPointer(&c);
    c.object.setUserIndex(kTagCollider);
    c.object.setActivationState(DISABLE_DEACTIVATION);
    m_colliders.push_back(&c);
    // Builds the collider's natural shape first. If the body found next is dynamic, Relayout asks
    // again with convexOnly and a triangle mesh is replaced by its hull.
    EnsureShape(c, false);
    Attach(c, FindBody(c), true);
}

void PhysicsScene::Unregister(ColliderRecord& c, bool notify) {
    if (c.scene != this)
        return;
    // Both are copied now because Attach clears the body and the serial is zeroed below, while
    // ColliderGone needs the old values to find the pairs and report the exit.
    BodyRecord* body = c.body;
    const std::uint32_t serial = c.serial;
    // Out of Bullet first, so whatever the exit callbacks do, the world never holds a collider that
    // has left.
    c.scene = nullptr;
    // With scene already null, Attach only detaches: the old body is laid out without this
    // collider and nothing is placed again.
    Attach(c, nullptr, false);
    std::erase(m_colliders, &c);
    c.serial = 0;
    // The shape is kept for the next registration: a collider switched off and on again (a ball at
    // every release) then costs no allocation. A size change meanwhile drops it (Collider::ShapeChanged).
    c.pushedValid = false;
    m_contacts.ColliderGone(c, serial, body, notify);
}

void PhysicsScene::Register(BodyRecord& b) {
    if (b.scene)
        return;
    // Must be set before colliders are claimed, because FindBody only accepts bodies whose scene
    // is this one.
    b.scene = this;
    b.serial = m_nextSerial++;
    b.layout = BodyLayout::Kinematic;
    m_bodies.push_back(&b);
    // Claim the registered colliders whose nearest body this now is.
    m_claimScratch.clear();
    b.rigidbody->gameObject().GetComponentsInChildren(m_claimScratch);
    for (Collider* col : m_claimScratch) {
        ColliderRecord& c = *col->m_record;
        // The FindBody test leaves out colliders that sit under a nearer body. Layout is held back
        // here, so claiming three colliders lays this body out once, not three times.
        if (c.scene == this && c.body != &b && FindBody(c) == &b)
            Attach(c, &b, false);
    }
    m_claimScratch.clear();
    Relayout(b);
}

void PhysicsScene::Unregister(BodyRecord& b) {
    if (b.scene != this)
        return;
    TakeOut(b);
    std::erase(m_bodies, &b);
    // From here FindBody passes over this body, so the colliders released below cannot be attached
    // to it again.
    b.scene = nullptr;
    b.serial = 0;
    b.body.setLinearVelocity(btVector3(0, 0, 0));
    b.body.setAngularVelocity(btVector3(0, 0, 0));
    b.body.clearForces();
    // Its colliders go to the next body up, or become static; their contacts carry on.
    m_detachScratch.swap(b.colliders);
    b.colliders.clear();
    for (ColliderRecord* c : m_detachScratch) {
        // Cleared first so Attach sees no old body and does not lay out the one that is leaving.
        c->body = nullptr;
        Attach(*c, FindBody(*c), true);
    }
    m_detachScratch.clear();
    // Comes after the loop because BodyGone copies each collider's new body into the pairs that
    // still name this one.
    m_contacts.BodyGone(b);
}

// Moves a collider to `body`, or makes it static when that is null. Pass `layout` false when the
// caller will run Relayout on the new body itself; the old body is laid out again either way.
void PhysicsScene::Attach(ColliderRecord& c, BodyRecord* body, bool layout) {
    BodyRecord* old = c.body;
    if (old && old != body) {
        std::erase(old->colliders, &c);
        c.body = nullptr;
        Relayout(*old);
    }
    RemoveAlone(c);
    c.placement = Placement::None;
    c.body = body;
    if (c.scene != this)
        return;
    if (body) {
        if (std::find(body->colliders.begin(), body->colliders.end(), &c) == body->colliders.end())
            body->colliders.push_back(&c);
        if (layout)
            Relayout(*body);
    } else {
        PlaceAlone(c);
    }
}

// Leaves b.colliders untouched, since Relayout rebuilds from that list. Afterwards the body points
// at its own empty shape, so a collider's shape can be destroyed without leaving a pointer behind.
void PhysicsScene::TakeOut(BodyRecord& b) {
    if (b.inWorld) {
        m_world.removeRigidBody(&b.body);
        b.inWorld = false;
    }
    for (ColliderRecord* c : b.colliders) {
        RemoveAlone(*c);
        c->placement = Placement::None;
    }
    // Bullet fills a removed slot with the last child, so removing from the end moves nothing.
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.children.clear();
    b.direct = nullptr;
    b.body.setCollisionShape(&b.empty);
}

// Examples for a dynamic body: one centred sphere on the body's own object gives Direct; a box and
// a trigger give Compound with one child and the trigger alone; a single trigger with an offset
// centre gives Empty, with the trigger alone.
void PhysicsScene::Relayout(BodyRecord& b) {
    TakeOut(b);
    if (b.scene != this)
        return;
    if (b.rigidbody->IsKinematic()) {
        b.layout = BodyLayout::Kinematic;
        for (ColliderRecord* c : b.colliders)
            PlaceAlone(*c);
        return;
    }
    for (ColliderRecord* c : b.colliders)
        EnsureShape(*c, true);
    int usable = 0;
    ColliderRecord* only = nullptr;
    for (ColliderRecord* c : b.colliders)
        if (c->shape) {
            ++usable;
            only = c;
        }
    // Starts without the no-response flag, which may remain from a layout where the body's only
    // collider was a trigger.
    int flags = b.body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const Pose pose = WorldPose(b.rigidbody->transform());
    const Vec3 bodyScale = pose.scale;
    if (usable == 1 && &only->collider->gameObject() == &b.rigidbody->gameObject() &&
        IsZero(only->collider->Centre())) {
        // The common case (a ball): the body is the collider, and a trigger flag is a body flag.
        b.layout = BodyLayout::Direct;
        b.direct = only;
        only->placement = Placement::BodyShape;
        const Pose rel = RelativePose(*only, b, bodyScale);
        only->shape->Scale(rel.scale);
        only->appliedScale = rel.scale;
        // For a collider carried by a body, `pushed` is the pose relative to that body.
        only->pushed = rel;
        only->pushedValid = true;
        b.body.setCollisionShape(&only->shape->Shape());
        if (only->collider->IsTrigger())
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        for (ColliderRecord* c : b.colliders) {
            if (!c->shape)
                continue;
            if (c->collider->IsTrigger()) {
                // A trigger cannot be part of a compound (Bullet's no-response flag is per
                // object); it stands alone and follows the body.
                PlaceAlone(*c);
                continue;
            }
            const Pose rel = RelativePose(*c, b, bodyScale);
            c->shape->Scale(rel.scale);
            c->appliedScale = rel.scale;
            c->pushed = rel;
            c->pushedValid = true;
            b.compound.addChildShape(ShapeTransform(*c->collider, rel), &c->shape->Shape());
            // Must grow in step with addChildShape: ColliderOf uses the child index from a contact
            // point to look up this list, which skips triggers and so can differ from b.colliders.
            b.children.push_back(c);
            c->placement = Placement::Child;
        }
        b.layout = b.children.empty() ? BodyLayout::Empty : BodyLayout::Compound;
        b.body.setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&b.empty) : &b.compound);
    }
    b.body.setCollisionFlags(flags);
    b.body.setCenterOfMassTransform(ToBt(pose.position, pose.rotation));
    b.pulled = pose;
    b.pulledClock = 0; // the first step pushes it all
    // Needs the final shape, scale and rotation set above, and runs before the body is added
    // because Bullet treats a body of zero mass as static.
    UpdateMass(b);
    m_world.addRigidBody(&b.body, kAllGroups, kAllGroups);
    b.inWorld = true;
    GravityChanged(b);
}

void PhysicsScene::EnsureShape(ColliderRecord& c, bool convexOnly) {
    // Example with a concave mesh: Register builds triangles; a dynamic body asks for convexOnly,
    // so it becomes a hull and forcedHull is set; when the body turns kinematic, PlaceAlone asks
    // without convexOnly and the triangles return. A shape that is already convex is reused
    // throughout.
    const bool rebuild = !c.shape || (convexOnly && !c.shape->Convex()) || (!convexOnly && c.forcedHull);
    if (!rebuild)
        return;
    c.shape = c.collider->MakeShape(convexOnly);
    c.forcedHull = convexOnly && c.collider->IsConcave();
    // A new shape has no scale applied yet, so the remembered scale and pose must not pass for
    // current.
    c.appliedScale = Vec3(1);
    c.pushedValid = false;
    if (c.body)
        c.body->pulledClock = 0;
    if (!c.shape)
        return;
    // ChildShapesMayTouch and ColliderOf read the record back from the shape, which is how a
    // compound child is traced to its collider.
    c.shape->Shape().setUserPointer(&c);
    if (c.forcedHull && !c.warnedHull) {
        c.warnedHull = true;
        log::Warn("\"{}\": a non-convex mesh collider on a moving body collides as its convex hull",
                  c.collider->gameObject().Name());
    }
}

void PhysicsScene::PlaceAlone(ColliderRecord& c) {
    EnsureShape(c, false);
    if (!c.shape) {
        c.placement = Placement::None;
        return;
    }
    // Flags are built afresh, so a collider that changes between static and body-driven keeps
    // nothing from its former role.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.collider->IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object.setCollisionFlags(flags);
    c.object.setCollisionShape(&c.shape->Shape());
    c.placement = Placement::Alone;
    c.pushedValid = false;
    // The pose goes in before the object does, because Bullet computes the broadphase box from the
    // transform at the moment of adding.
    PushAlone(c);
    m_world.addCollisionObject(&c.object, kAllGroups, kAllGroups);
    c.objectInWorld = true;
}

// Does nothing for a collider that is not standing alone, so TakeOut and Attach can call it for
// any placement.
void PhysicsScene::RemoveAlone(ColliderRecord& c) {
    if (!c.objectInWorld)
        return;
    m_world.removeCollisionObject(&c.object);
    c.objectInWorld = false;
}

void PhysicsScene::TriggerChanged(ColliderRecord& c) {
    switch (c.placement) {
    case Placement::Alone:
        c.object.setCollisionFlags(
            c.collider->IsTrigger()
                ? c.object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE
                : c.object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A trigger of a dynamic body that carries other colliders moves into (or out of) its
        // compound.
        if (c.body && c.body->IsDynamic())
            Relayout(*c.body);
        break;
    case Placement::BodyShape: {
        btRigidBody& body = c.body->body;
        body.setCollisionFlags(c.collider->IsTrigger()
                                   ? body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                   : body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        break;
    }
    // A child was solid when it was placed, so having become a trigger it has to leave the
    // compound.
    case Placement::Child:
        Relayout(*c.body);
        break;
    case Placement::None:
        break;
    }
}

void PhysicsScene::ShapeChanged(ColliderRecord& c) {
    const bool convexOnly = c.body && c.body->IsDynamic();
    // The old shape must be out of the world, and out of the body's compound, before reset() frees
    // it.
    if (c.body)
        TakeOut(*c.body);
    else
        RemoveAlone(c);
    c.shape.reset();
    EnsureShape(c, convexOnly);
    if (c.body)
        Relayout(*c.body);
    else
        PlaceAlone(c);
}

void PhysicsScene::BodyModeChanged(BodyRecord& b) {
    Relayout(b);
}

void PhysicsScene::UpdateMass(BodyRecord& b) {
    const float mass = b.rigidbody->Mass();
    // Stays zero for an Empty body, which Bullet takes as infinite inertia, so torque does not
    // turn it. For comparison, a btSphereShape of radius 0.5 and mass 2 gets 0.4 * 2 * 0.25 = 0.2
    // on each axis.
    btVector3 inertia(0, 0, 0);
    if (b.layout == BodyLayout::Direct || b.layout == BodyLayout::Compound)
        b.body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    b.body.setMassProps(mass, inertia);
    b.body.updateInertiaTensor();
}

void PhysicsScene::MassChanged(BodyRecord& b) {
    UpdateMass(b);
}

void PhysicsScene::GravityChanged(BodyRecord& b) {
    if (b.rigidbody->UseGravity()) {
        b.body.setFlags(b.body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.body.setGravity(m_world.getGravity());
    } else {
        // Without this flag Bullet would overwrite the zero below whenever the world's gravity is
        // set or the body is added.
        b.body.setFlags(b.body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body.setGravity(btVector3(0, 0, 0));
    }
}

Vec3 PhysicsScene::Gravity() const {
    return FromBt(m_world.getGravity());
}

void PhysicsScene::Gravity(const Vec3& g) {
    // Bullet passes the new value on to the bodies in the world that use world gravity; a body
    // added later picks it up through GravityChanged.
    m_world.setGravity(ToBt(g));
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers must be 0 to 31. The table is kept symmetric: ignoring 3 and 5 sets bit 5 in row 3
    // and bit 3 in row 5, so checking one row for a change is enough.
    const auto bitA = 1u << a, bitB = 1u << b;
    auto& rowA = m_ignoredLayers[static_cast<size_t>(a)];
    auto& rowB = m_ignoredLayers[static_cast<size_t>(b)];
    const std::uint32_t oldA = rowA;
    rowA = ignore ? rowA | bitB : rowA & ~bitB;
    rowB = ignore ? rowB | bitA : rowB & ~bitA;
    if (rowA == oldA)
        return;
    // The broadphase refuses pairs of ignored layers: look again at the pairs of everything on
    // either layer (refreshing a proxy drops its pairs and finds its overlaps anew).
    const auto onLayers = [a, b](const ColliderRecord& c) {
        const int layer = c.collider->gameObject().Layer();
        return layer == a || layer == b;
    };
    for (ColliderRecord* c : m_colliders)
        if (c->objectInWorld && onLayers(*c))
            m_world.refreshBroadphaseProxy(&c->object);
    // Colliders carried by a body have no proxy of their own, so the body's is refreshed, once, if
    // at least one of its colliders is on either layer.
    for (BodyRecord* body : m_bodies)
        if (body->inWorld && std::any_of(body->colliders.begin(), body->colliders.end(),
                                         [&](const ColliderRecord* c) { return onLayers(*c); }))
            m_world.refreshBroadphaseProxy(&body->body);
}

void PhysicsScene::KinematicTriggerLayers(std::uint32_t layers) {
    if (layers == m_kinematicTriggerLayers)
        return;
    // Bodies need no refresh here: OverlapFilter consults these layers only when both objects are
    // colliders standing alone.
    m_kinematicTriggerLayers = layers;
    // The broadphase judged the pairs of colliders standing alone by the old layers: look at each
    // collider's pairs again (refreshing a proxy drops its pairs and finds its overlaps anew).
    for (ColliderRecord* c : m_colliders)
        if (c->objectInWorld)
            m_world.refreshBroadphaseProxy(&c->object);
}

} // namespace engine::detail
