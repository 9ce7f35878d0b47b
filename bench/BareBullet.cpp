// btBoxShape's inline code trips g++ 12's maybe-uninitialized analysis inside Bullet's own header.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "bench/BareBullet.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace bt_bench {
namespace {

// Objects with either flag are not moved by the solver, so a pair of them has nothing to resolve.
constexpr int kStaticOrKinematic =
    btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;

// The same kind of shape at the same size; shapes Bullet cannot copy simply are shared.
btCollisionShape* CopyShape(const btCollisionShape& shape,
                            std::vector<std::unique_ptr<btCollisionShape>>& owned) {
    std::unique_ptr<btCollisionShape> copy;
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
        break;
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        // The constructor expects half extents with the margin included, while Bullet stores them
        // without it. A half extent of 0.5 with margin 0.04 is stored as 0.46; passing that on
        // would shrink the box. Setting the margin afterwards keeps the outer size.
        auto b = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
        b->setMargin(box.getMargin());
        copy = std::move(b);
        break;
    }
    default:
        // A shared shape is not added to `owned`: it still belongs to the source world, which must
        // outlive this one. The caller recognises the case by the unchanged pointer.
        return const_cast<btCollisionShape*>(&shape);
    }
    owned.push_back(std::move(copy));
    return owned.back().get();
}

} // namespace

// An installed filter replaces Bullet's own group and mask test, so that test is repeated here, in
// both directions, before pairs without a moving partner are refused.
bool BareBullet::StaticPairsRefused::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return !(o0->getCollisionFlags() & kStaticOrKinematic) || !(o1->getCollisionFlags() & kStaticOrKinematic);
}

// Rebuilds the source's collision objects in a separate Bullet world, in the source array's order.
// Contact points and constraints are not carried over, so the first step finds its contacts
// afresh.
BareBullet::BareBullet(engine::PhysicsWorld& source, bool combineMaterials) {
    btDiscreteDynamicsWorld& from = source.Scene().Bullet();
    m_world.setGravity(from.getGravity());
    m_world.getSolverInfo() = from.getSolverInfo();
    // Installed before the first object is added, so that no overlapping pair is formed without
    // it.
    m_broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&m_filter);
    const btCollisionObjectArray& objects = from.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& o = *objects[i];
        const btCollisionShape* shape = o.getCollisionShape();
        if (!shape || shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
            continue; // a body that carries nothing touches nothing
        // Without a record the object counts as layer 0 and keeps Bullet's default friction and
        // restitution.
        const engine::detail::ColliderRecord* record = engine::detail::PhysicsScene::ColliderOf(o, 0);
        const int layer = record ? record->collider->gameObject().Layer() : 0;
        int mask = 0;
        for (int other = 0; other < 32; ++other)
            if (!source.GetIgnoreLayerCollision(layer, other))
                mask |= 1 << other;
        // Layers become bits: layer 3 gives group 8, and if it ignores only layer 5, its mask has
        // every bit set except 32.
        const int group = 1 << layer;
        const int flags = combineMaterials
                              ? o.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                              : o.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        btCollisionShape* own = CopyShape(*shape, m_shapes);
        // The contact callback finds the collider (and its material) through the shape.
        if (combineMaterials && own != shape)
            own->setUserPointer(shape->getUserPointer());
        const btRigidBody* body = btRigidBody::upcast(&o);
        std::unique_ptr<btCollisionObject> copy;
        // Only bodies that the solver moves become rigid bodies; kinematic and massless ones take
        // the other branch. The mass test also keeps the division below from dividing by zero.
        if (body && !body->isStaticOrKinematicObject() && body->getInvMass() > 0) {
            const btVector3 inv = body->getInvInertiaDiagLocal();
            // An inverse inertia of 0 means an axis that cannot turn. Bullet reads an inertia of 0
            // the same way, so the lock survives: 0.5 becomes 2, and 0 stays 0.
            const auto invert = [](btScalar v) { return v > 0 ? 1 / v : btScalar(0); };
            btRigidBody::btRigidBodyConstructionInfo info(
                1 / body->getInvMass(), nullptr, own,
                btVector3(invert(inv.x()), invert(inv.y()), invert(inv.z())));
            info.m_linearDamping = body->getLinearDamping();
            info.m_angularDamping = body->getAngularDamping();
            auto rb = std::make_unique<btRigidBody>(info);
            rb->setWorldTransform(body->getWorldTransform());
            rb->setInterpolationWorldTransform(body->getInterpolationWorldTransform());
            rb->setLinearVelocity(body->getLinearVelocity());
            rb->setAngularVelocity(body->getAngularVelocity());
            rb->setInterpolationLinearVelocity(body->getInterpolationLinearVelocity());
            rb->setInterpolationAngularVelocity(body->getInterpolationAngularVelocity());
            rb->setLinearFactor(body->getLinearFactor());
            rb->setAngularFactor(body->getAngularFactor());
            // Both sets of flags must be in place before addRigidBody, which reads them to decide
            // how the body is stepped and whether it receives the world's gravity.
            rb->setCollisionFlags(flags);
            rb->setFlags(body->getFlags());
            rb->setActivationState(body->getActivationState());
            if (record) {
                rb->setFriction(record->collider->Material().friction);
                rb->setRestitution(record->collider->Material().bounciness);
            }
            m_world.addRigidBody(rb.get(), group, mask);
            // Has to follow addRigidBody, which can overwrite the body's gravity with the world's;
            // a body with its own gravity would lose it in the other order.
            rb->setGravity(body->getGravity());
            ++m_dynamic;
            copy = std::move(rb);
        } else {
            copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(own);
            copy->setWorldTransform(o.getWorldTransform());
            copy->setInterpolationWorldTransform(o.getInterpolationWorldTransform());
            // An object with neither flag is made static, or the pair filter would take it for a
            // moving one; a kinematic object stays kinematic.
            copy->setCollisionFlags(flags |
                                    (flags & kStaticOrKinematic ? 0 : btCollisionObject::CF_STATIC_OBJECT));
            copy->setActivationState(o.getActivationState());
            if (record) {
                copy->setFriction(record->collider->Material().friction);
                copy->setRestitution(record->collider->Material().bounciness);
            }
            m_world.addCollisionObject(copy.get(), group, mask);
        }
        // The world holds raw pointers only; this list keeps the objects alive until the
        // destructor has taken them out.
        m_objects.push_back(std::move(copy));
    }
}

BareBullet::~BareBullet() {
    // Runs before the members are destroyed, so the world lets go of each object while it still
    // exists. Bullet fills a removed slot with the last object, so walking from the end skips
    // none.
    for (int i = m_world.getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* o = m_world.getCollisionObjectArray()[i];
        if (btRigidBody* rb = btRigidBody::upcast(o))
            m_world.removeRigidBody(rb);
        else
            m_world.removeCollisionObject(o);
    }
}

void BareBullet::Step(float dt) {
    // The engine's process-wide compound hooks stay out of the bare step.
    const auto compound = gCompoundChildShapePairCallback;
    const auto compoundCompound = gCompoundCompoundChildShapePairCallback;
    // With a null hook Bullet tests child shape pairs without asking. The hooks are globals, so no
    // other world may step on another thread until they are put back.
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    // Zero substeps makes Bullet take one step of exactly `dt`, with no fixed-rate splitting or
    // carried remainder: 0.02 is a single step of 0.02.
    m_world.stepSimulation(dt, 0, dt);
    gCompoundChildShapePairCallback = compound;
    gCompoundCompoundChildShapePairCallback = compoundCompound;
}

} // namespace bt_bench
