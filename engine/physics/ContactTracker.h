#pragma once
// Which collider pairs touch, step by step, and the enter / stay / exit callbacks that follow.
// Physics sources only.
//
// Pairs are kept sorted by a key made of the two colliders' serials (the order they were
// registered), so the callbacks of a step come in the same order on every run. The lists are
// reused from step to step: after warm-up nothing is allocated.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class btDispatcher;
class btManifoldPoint;

namespace engine::detail {

class PhysicsScene;
struct ColliderRecord;
struct BodyRecord;

class ContactTracker {
public:
    explicit ContactTracker(PhysicsScene& scene) : m_scene(&scene) {}

    // Inside the Bullet step, between collision detection and the solver: drops the contact points
    // of pairs that must not touch (so the solver never pushes them apart) and notes the pairs that
    // touch.
    void Collect(btDispatcher& dispatcher);
    // After the step: compares with the previous step and calls the components.
    void Deliver();
    // A collider left the physics world: each of its contacts that had begun ends now, with an exit
    // on both sides unless `notify` is false. `body` is the body it belonged to until then.
    void ColliderGone(ColliderRecord& collider, std::uint32_t serial, BodyRecord* body, bool notify);
    // A body left: the contacts of its former colliders refer to their new attachment from now on.
    void BodyGone(const BodyRecord& body);
    // Forgets every contact without callbacks (the world is going away).
    void Clear();

private:
    enum class EventType : std::uint8_t { Enter, Stay, Exit };

    struct Pair {
        std::uint64_t key = 0;
        ColliderRecord* a = nullptr; // the lower serial
        ColliderRecord* b = nullptr;
        BodyRecord* bodyA = nullptr; // as attached when the pair was noted
        BodyRecord* bodyB = nullptr;
        float depth = 0; // signed distance of the deepest point (negative: overlapping)
        Vec3 point{0, 0, 0};
        Vec3 normal{0, 0, 0};           // from b towards a
        Vec3 relativeVelocity{0, 0, 0}; // a's velocity minus b's, before the solver acted on them
        bool trigger = false;
        // Each side hears an exit only if it heard the enter (a callback on one side can end the
        // contact before the other side's turn).
        bool enteredA = false;
        bool enteredB = false;
        bool dead = false; // ended early by a collider leaving
        bool Entered() const { return enteredA || enteredB; }
    };

    struct Event {
        EventType type;
        Pair pair;
    };

    void Note(ColliderRecord& a, ColliderRecord& b, const btManifoldPoint& point);
    Pair* Find(std::uint64_t key);
    // An exit to the sides that heard the enter.
    void SendExit(const Pair& pair);
    void SendSide(EventType type, const Pair& pair, bool sideA);

    PhysicsScene* m_scene;
    std::vector<Pair> m_pairs; // touching as of the last delivered step, sorted by key
    std::vector<Pair> m_found; // this step's, being collected
    std::vector<Event> m_events;
};

} // namespace engine::detail
