#pragma once
// A bare Bullet world holding a copy of what a PhysicsWorld holds at one moment: every collision
// object with a shape of its own of the same kind and size, the same pose, velocities, mass,
// inertia, damping, axis locks and gravity, the same solver settings, a btDbvtBroadphase and the
// default collision configuration. It uses Bullet's own rules only: static and kinematic objects
// never pair with each other, a layer pair the world ignores is refused by collision filter
// groups, no contact callback, no material combining (each object keeps its own friction and
// bounciness, Bullet multiplies them). Stepping it shows what Bullet alone costs for those bodies.
// With `combineMaterials` each contact's friction and bounciness are combined as the game's world
// combines them (the same contact callback, reading the same colliders' materials).
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {
class PhysicsWorld;
}

namespace bt_bench {

class BareBullet {
public:
    explicit BareBullet(engine::PhysicsWorld& source, bool combineMaterials = false);
    ~BareBullet();
    BareBullet(const BareBullet&) = delete;
    BareBullet& operator=(const BareBullet&) = delete;

    // One step of dt, as the engine runs it: no sub-steps, no interpolation.
    void Step(float dt);
    int Bodies() const { return m_dynamic; }
    int Objects() const { return m_world.getNumCollisionObjects(); }
    int Pairs() { return m_broadphase.getOverlappingPairCache()->getNumOverlappingPairs(); }
    int Manifolds() { return m_dispatcher.getNumManifolds(); }

private:
    struct StaticPairsRefused final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher{&m_config};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_config};
    StaticPairsRefused m_filter;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_objects;
    int m_dynamic = 0;
};

} // namespace bt_bench
