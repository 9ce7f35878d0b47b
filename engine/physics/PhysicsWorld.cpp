/*
 * Forwards the public physics calls to the PhysicsScene it owns, which does the work on Bullet.
 * What it adds is the layer range check, the step counter and the fixed step length read from the
 * world's clock. The hit and collision accessors at the end look everything up through the
 * collider.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

bool ValidLayer(int layer) {
    if (layer >= 0 && layer <= 31)
        return true;
    log::Error("physics layer {} is outside 0-31", layer);
    return false;
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : m_world(&world), m_scene(std::make_unique<detail::PhysicsScene>()) {}

// Defined here because the header only forward-declares PhysicsScene, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::Gravity() const {
    return m_scene->Gravity();
}

void PhysicsWorld::Gravity(const Vec3& gravity) {
    m_scene->Gravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // A bad layer must not get through, since the scene shifts and indexes by it unchecked. If
    // layerA fails, layerB is not looked at, so one error is logged.
    if (ValidLayer(layerA) && ValidLayer(layerB))
        m_scene->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return ValidLayer(layerA) && ValidLayer(layerB) && m_scene->LayersIgnored(layerA, layerB);
}

void PhysicsWorld::KinematicTriggerLayers(LayerMask layers) {
    m_scene->KinematicTriggerLayers(layers.value);
}

LayerMask PhysicsWorld::KinematicTriggerLayers() const {
    return LayerMask{m_scene->KinematicTriggerLayers()};
}

int PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* buffer, int capacity,
                          float maxDistance, LayerMask mask, bool hitTriggers) {
    return m_scene->Raycast(origin, direction, buffer, capacity, maxDistance, mask, hitTriggers);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, bool hitTriggers) {
    // The single hit serves as a buffer of capacity 1, and the scene keeps the nearest hits, so a
    // count of 1 means the nearest was found.
    return m_scene->Raycast(origin, direction, &hit, 1, maxDistance, mask, hitTriggers) == 1;
}

bool PhysicsWorld::CheckBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, LayerMask mask,
                            bool hitTriggers) {
    return m_scene->CheckBox(centre, halfExtents, rotation, mask, hitTriggers);
}

void PhysicsWorld::SyncTransforms() {
    m_scene->SyncTransforms();
}

void PhysicsWorld::Step(float dt) {
    m_scene->Step(dt);
    // Counted after the scene's step, so contact callbacks delivered inside it still read the
    // previous count.
    ++m_steps;
}

void PhysicsWorld::FixedStep() {
    Step(m_world->Time().FixedDeltaTime());
}

std::uint64_t PhysicsWorld::StateHash() const {
    return m_scene->StateHash();
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

GameObject& Collision::gameObject() const {
    // Unlike the RaycastHit accessors there is no null check, so collider must be set.
    return collider->gameObject();
}

} // namespace engine
