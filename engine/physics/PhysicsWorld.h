#pragma once
// The physics of one world, on Bullet. Add it once, before the scene's objects are made:
// `world.AddSystem<engine::PhysicsWorld>(world)`; colliders and bodies find it with
// `world.GetSystem<engine::PhysicsWorld>()` when they are enabled (one enabled without it says so in
// the log and takes no part).
//
// Each fixed step (`FixedStep`, at the clock's FixedDeltaTime, run 0..n times per frame by the frame
// loop): push the transforms of static colliders and kinematic bodies that moved, and of dynamic
// bodies that game code moved; one Bullet step; pull the dynamic bodies' poses into their
// transforms; then deliver this step's contact callbacks in a fixed order.
//
// Contact rules:
// - A trigger contact needs a trigger on at least one side and a body (dynamic or kinematic) on at
//   least one side; it reports enter, stay (every step) and exit. Two static colliders never touch.
//   Without a dynamic body on either side (a kinematic body's trigger on a static or kinematic
//   collider) it also needs one side on a layer of KinematicTriggerLayers (all of them unless set).
// - A solid contact (no trigger on either side) needs a dynamic body on at least one side; it
//   reports collision enter and exit.
// - Colliders of the same body never touch each other. Ignored layer pairs never touch.
// - Callbacks reach the enabled components of the collider's own object and, when the collider
//   belongs to a body on another object, those of the body's object too.
// - A trigger touches when the shapes overlap or meet; a solid contact also counts while the gap
//   is under 1 cm, so a resting body does not flicker between enter and exit.
// - A step's callbacks come after the step, pair by pair in the order the colliders were enabled.
//   A side hears a contact's exit only if it heard its enter. Components being destroyed hear
//   nothing; a world being torn down sends no exits.
//
// Queries see the world as of the last step (or SyncTransforms), like the contacts do; colliders
// enabled or disabled since are already in or out. Triggers are hit unless the caller says not
// to: the platform's ray-cast target and detector zones are triggers.
//
// Gravity defaults to (0, -9.81, 0): the content is built in metres and its tuning (bounce gates on
// squared speed, release impulses of 1) assumes Earth gravity.
//
// Deterministic: the same scene and the same calls give a bit-identical state on the same build
// (single thread, fixed step, no iteration over anything keyed by address).
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/World.h"

namespace engine {

namespace detail {
class PhysicsScene;
}

class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vec3 Gravity() const;
    void Gravity(const Vec3& gravity);

    // The layer collision matrix. Takes effect at the next step, for existing contacts too (they end
    // with an exit). Layers outside 0-31 are refused (logged).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // The layers whose trigger contacts count without a dynamic body on either side. Such a pair
    // lasts as long as two objects that do not move lie against each other, and is looked at in
    // every step: a world of touching kinematic objects (platforms left in a heap) pays for each of
    // them. Pairs off these layers are never looked at. Takes effect at the next step (contacts that
    // no longer count end with an exit); all layers by default.
    void KinematicTriggerLayers(LayerMask layers);
    LayerMask KinematicTriggerLayers() const;

    // Hits along the ray into the caller's buffer, nearest first, at most `capacity` of them (the
    // nearest ones); one hit per collider. Allocates nothing. Returns the number of hits written.
    int Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* buffer, int capacity,
                float maxDistance, LayerMask mask = LayerMask{~0u}, bool hitTriggers = true);
    // The nearest hit only.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask = LayerMask{~0u}, bool hitTriggers = true);
    // Whether any collider on the mask overlaps (or touches) the box.
    bool CheckBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation,
                  LayerMask mask = LayerMask{~0u}, bool hitTriggers = true);

    // Pushes every moved transform into the physics world now (the step does it by itself), for a
    // query that must see a collider moved in this frame.
    void SyncTransforms();

    // One step of `dt` seconds. The frame loop calls it through FixedStep.
    void Step(float dt);
    void FixedStep() override;

    // A hash of every dynamic body's position, rotation and velocities, in the order the bodies
    // were enabled: equal hashes mean bit-identical states.
    std::uint64_t StateHash() const;
    std::int64_t StepCount() const { return m_steps; }

    // Internal: where colliders and bodies register.
    detail::PhysicsScene& Scene() { return *m_scene; }

private:
    World* m_world;
    std::unique_ptr<detail::PhysicsScene> m_scene;
    std::int64_t m_steps = 0;
};

} // namespace engine
