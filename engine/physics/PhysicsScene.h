#pragma once
// The Bullet side of a PhysicsWorld: the Bullet objects, the registered colliders and bodies, where
// each collider sits, and the rules for which pairs may touch. Physics sources only.
//
// Structure changes (a collider or body enabled or disabled, a trigger flag, a kinematic switch, a
// new shape) are applied to Bullet at once, so a query right after sees them; poses are pushed
// before each step (SyncTransforms).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/physics/Bullet.h"

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/LayerMask.h"

namespace engine::detail {

class PhysicsScene;

// Refuses, at broadphase time, the pairs that can never touch whatever the flags: two colliders
// without a body, two colliders of one body, a body that carries nothing; and the pairs that may
// touch but are never heard: no dynamic body on either side and neither on a kinematic trigger
// layer (platforms heaped at the spawn point would otherwise keep dozens of box-box pairs alive).
// What decides the last kind changes only with a body's mode (which takes its colliders out of the
// world and puts them back, so their pairs are looked at again) or with the kinematic trigger
// layers (which refresh every collider's pairs).
class OverlapFilter final : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(const PhysicsScene& scene) : m_scene(&scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const PhysicsScene* m_scene;
};

// Skips the narrow phase of pairs the current flags and layers rule out.
class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, PhysicsScene& scene)
        : btCollisionDispatcher(config), m_scene(&scene) {}
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

private:
    PhysicsScene* m_scene;
};

// Gives the contact tracker its turn between collision detection and the solver.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(Dispatcher& dispatcher, btBroadphaseInterface& broadphase, btConstraintSolver& solver,
                  btCollisionConfiguration& config, ContactTracker& tracker)
        : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &config), m_tracker(&tracker) {}

protected:
    void calculateSimulationIslands() override;

private:
    ContactTracker* m_tracker;
};

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // From the components.
    void Register(ColliderRecord& c);
    // `notify`: deliver the exits of its contacts (false only when the component is being freed).
    void Unregister(ColliderRecord& c, bool notify);
    void Register(BodyRecord& b);
    void Unregister(BodyRecord& b);
    void TriggerChanged(ColliderRecord& c);
    void ShapeChanged(ColliderRecord& c);
    void BodyModeChanged(BodyRecord& b);
    void MassChanged(BodyRecord& b);
    void GravityChanged(BodyRecord& b);

    void Step(float dt);
    void SyncTransforms();
    int Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* buffer, int capacity,
                float maxDistance, LayerMask mask, bool hitTriggers);
    bool CheckBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, LayerMask mask,
                  bool hitTriggers);
    std::uint64_t StateHash() const;

    Vec3 Gravity() const;
    void Gravity(const Vec3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const { return (m_ignoredLayers[static_cast<size_t>(a)] >> b) & 1u; }
    void KinematicTriggerLayers(std::uint32_t layers);
    std::uint32_t KinematicTriggerLayers() const { return m_kinematicTriggerLayers; }
    bool KinematicTriggerLayer(int layer) const { return (m_kinematicTriggerLayers >> layer) & 1u; }

    // The rules, for the filters, the contact tracker and the queries. PairMayTouch: the flags and
    // layers let the pair touch (the narrow phase keeps its state); PairAllowed: it also reaches the
    // components.
    bool PairMayTouch(const ColliderRecord& a, const ColliderRecord& b) const;
    bool PairAllowed(const ColliderRecord& a, const ColliderRecord& b) const;
    // Whether the components hear a pair at all: a dynamic body on either side, or else a kinematic
    // trigger layer on either side. PairAllowed and the broadphase filter share it.
    bool Heard(const ColliderRecord& a, const ColliderRecord& b) const;
    // The collider behind a Bullet object; `childIndex` picks a compound child.
    static ColliderRecord* ColliderOf(const btCollisionObject& object, int childIndex);
    // The collider a Bullet wrapper (from a contact or a query) stands for.
    static ColliderRecord* ColliderOf(const btCollisionObjectWrapper* wrapper);
    static BodyRecord* BodyOf(const btCollisionObject& object);
    static bool IsCompound(const btCollisionObject& object);

    btDiscreteDynamicsWorld& Bullet() { return m_world; }
    ContactTracker& Contacts() { return m_contacts; }

private:
    BodyRecord* FindBody(const ColliderRecord& c) const;
    void Attach(ColliderRecord& c, BodyRecord* body, bool layout);
    void Relayout(BodyRecord& b);
    void TakeOut(BodyRecord& b);
    void PlaceAlone(ColliderRecord& c);
    void RemoveAlone(ColliderRecord& c);
    void EnsureShape(ColliderRecord& c, bool convexOnly);
    void UpdateMass(BodyRecord& b);
    void PushAlone(ColliderRecord& c);
    void PushBody(BodyRecord& b);
    void PullBodies();
    // Pose of a compound child (or direct shape) relative to its body's object, and its world scale.
    static Pose RelativePose(const ColliderRecord& c, const BodyRecord& b, const Vec3& bodyScale);

    // First of all: every Bullet allocation of the world goes through the recycling allocator.
    struct AllocatorFirst {
        AllocatorFirst() { InstallBulletAllocator(); }
    } m_allocatorFirst;
    btDefaultCollisionConfiguration m_config;
    // Sphere against box, both ways round: the closest point on the box, exact and far cheaper than
    // the general convex test (GJK) the default configuration uses for them. A ball against a
    // platform, a wall or a trigger box is most of the narrow phase.
    btSphereBoxCollisionAlgorithm::CreateFunc m_sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc m_boxSphere;
    Dispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    ContactTracker m_contacts;
    DynamicsWorld m_world;
    OverlapFilter m_filter{*this};

    std::vector<ColliderRecord*> m_colliders; // registered, in registration order
    std::vector<BodyRecord*> m_bodies;        // registered, in registration order
    std::vector<Collider*> m_claimScratch;
    std::vector<ColliderRecord*> m_detachScratch;
    ResizableBoxShape m_queryBox;
    btCollisionObject m_queryObject;
    std::uint32_t m_nextSerial = 1;
    std::array<std::uint32_t, 32> m_ignoredLayers{};
    std::uint32_t m_kinematicTriggerLayers = ~0u;
};

} // namespace engine::detail
