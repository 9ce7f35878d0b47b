// Moving poses between the transforms and Bullet, and the step itself.
#include <cstring>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {
namespace {

void HashBytes(std::uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

void HashVector(std::uint64_t& h, const btVector3& v) {
    const float f[3] = {v.x(), v.y(), v.z()};
    HashBytes(h, f, sizeof f);
}

} // namespace

btTransform ShapeTransform(const Collider& c, const Pose& pose) {
    return ToBt(pose.position + pose.rotation * (c.Centre() * pose.scale), pose.rotation);
}

Pose PhysicsScene::RelativePose(const ColliderRecord& c, const BodyRecord& b, const Vec3& bodyScale) {
    // Walks only local values between the collider and its body, so the result stays bit-stable
    // while the body itself moves.
    Pose chain;
    const Transform* bodyTransform = &b.rigidbody->transform();
    for (const Transform* t = &c.collider->transform(); t && t != bodyTransform; t = t->Parent()) {
        chain.position = t->LocalRotation() * (chain.position * t->LocalScale()) + t->LocalPosition();
        chain.rotation = t->LocalRotation() * chain.rotation;
        chain.scale = t->LocalScale() * chain.scale;
    }
    return {chain.position * bodyScale, chain.rotation, chain.scale * bodyScale};
}

void PhysicsScene::PushAlone(ColliderRecord& c) {
    const Transform& transform = c.collider->transform();
    // Most standing colliders never move: nothing along their chain has a newer stamp.
    if (c.pushedValid && transform.ChainChangeStamp() <= c.pushedClock)
        return;
    const Pose pose = WorldPose(transform);
    c.pushedClock = Transform::ChangeClock();
    if (c.pushedValid && pose == c.pushed)
        return;
    if (pose.scale != c.appliedScale) {
        c.shape->Scale(pose.scale);
        c.appliedScale = pose.scale;
    }
    // Setting both poses makes the move a teleport: nothing is swept or pushed on the way.
    const btTransform t = ShapeTransform(*c.collider, pose);
    c.object.setWorldTransform(t);
    c.object.setInterpolationWorldTransform(t);
    if (c.objectInWorld)
        m_world.updateSingleAabb(&c.object);
    c.pushed = pose;
    c.pushedValid = true;
}

void PhysicsScene::PushBody(BodyRecord& b) {
    const Transform& transform = b.rigidbody->transform();
    // A body carrying one shape that no game code moved since the last step: nothing to push.
    if (b.layout == BodyLayout::Direct && b.pulledClock != 0 && transform.ChainChangeStamp() <= b.pulledClock)
        return;
    const Pose pose = WorldPose(transform);
    bool changed = false;
    if (pose.position != b.pulled.position || pose.rotation != b.pulled.rotation) {
        // Game code moved the body since the last step: it goes there, keeping its velocity.
        b.body.setCenterOfMassTransform(ToBt(pose.position, pose.rotation));
        b.pulled = pose;
        changed = true;
    }
    if (b.layout == BodyLayout::Direct) {
        ColliderRecord& c = *b.direct;
        if (pose.scale != c.appliedScale) {
            c.shape->Scale(pose.scale);
            c.appliedScale = pose.scale;
            UpdateMass(b);
            changed = true;
        }
    } else if (b.layout == BodyLayout::Compound) {
        bool shapesChanged = false;
        for (size_t i = 0; i < b.children.size(); ++i) {
            ColliderRecord& c = *b.children[i];
            const Pose rel = RelativePose(c, b, pose.scale);
            if (c.pushedValid && rel == c.pushed)
                continue;
            if (rel.scale != c.appliedScale) {
                c.shape->Scale(rel.scale);
                c.appliedScale = rel.scale;
            }
            b.compound.updateChildTransform(static_cast<int>(i), ShapeTransform(*c.collider, rel), false);
            c.pushed = rel;
            c.pushedValid = true;
            shapesChanged = true;
        }
        if (shapesChanged) {
            b.compound.recalculateLocalAabb();
            UpdateMass(b);
            changed = true;
        }
    }
    if (changed && b.inWorld)
        m_world.updateSingleAabb(&b.body);
}

void PhysicsScene::SyncTransforms() {
    // Bodies first: a trigger that follows a dynamic body reads the body's transform.
    for (BodyRecord* b : m_bodies)
        if (b->inWorld)
            PushBody(*b);
    for (ColliderRecord* c : m_colliders)
        if (c->placement == Placement::Alone)
            PushAlone(*c);
}

void PhysicsScene::PullBodies() {
    for (BodyRecord* b : m_bodies) {
        if (!b->inWorld)
            continue;
        const btTransform& t = b->body.getWorldTransform();
        Transform& transform = b->rigidbody->transform();
        transform.Position(FromBt(t.getOrigin()));
        transform.Rotation(FromBt(t.getRotation()));
        b->pulled = WorldPose(transform);
        b->pulledClock = Transform::ChangeClock();
    }
}

void PhysicsScene::Step(float dt) {
    if (!(dt > 0))
        return;
    SyncTransforms();
    // One Bullet step of exactly dt (no sub-stepping, no interpolation): the engine's clock already
    // decides how many fixed steps a frame runs.
    m_world.stepSimulation(dt, 0, dt);
    PullBodies();
    m_contacts.Deliver();
}

std::uint64_t PhysicsScene::StateHash() const {
    std::uint64_t h = 14695981039346656037ull;
    for (const BodyRecord* b : m_bodies) {
        if (!b->inWorld)
            continue;
        const btTransform& t = b->body.getWorldTransform();
        HashVector(h, t.getOrigin());
        const btQuaternion q = t.getRotation();
        const float r[4] = {q.x(), q.y(), q.z(), q.w()};
        HashBytes(h, r, sizeof r);
        HashVector(h, b->body.getLinearVelocity());
        HashVector(h, b->body.getAngularVelocity());
    }
    return h;
}

} // namespace engine::detail
