/*
 * Builds small physics scenes in a few calls and turns contact callbacks into text that tests can
 * compare. Objects get colliders and bodies through the helpers, and listeners attached to them
 * append lines to one shared log, in the order the callbacks run. Stepping goes straight to the
 * physics system, so a test controls the exact number of steps. A listener hears nothing from
 * before it was attached, so attach it before stepping.
 */
#pragma once
// A world with physics and helpers to build small scenes: bodies, colliders and a component that
// writes down every contact callback it hears.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace bt::test {

// Records "<own object>: <Hook> <other collider's object>" for every contact callback.
class ContactLog final : public engine::Component {
    BT_COMPONENT(ContactLog)
public:
    // Keeps a pointer to the caller's vector, which must therefore outlive the component.
    explicit ContactLog(std::vector<std::string>& log) : m_log(&log) {}
    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", *c.collider); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", *c.collider); }

private:
    void Note(const char* hook, engine::Collider& other) {
        m_log->push_back(gameObject().Name() + ": " + hook + " " + other.gameObject().Name());
    }
    std::vector<std::string>* m_log;
};

struct PhysicsTestScene {
    std::vector<std::string> log; // outlives the world
    engine::World world;
    // Initialised from the world, so it has to stay declared after it.
    engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>(world);

    engine::GameObject& Object(const std::string& name, engine::Vec3 position = {0, 0, 0},
                               engine::GameObject* parent = nullptr) {
        auto& go = world.GetScene().CreateGameObject(name, parent);
        go.transform().Position(position);
        return go;
    }
    engine::SphereCollider& Sphere(engine::GameObject& go, float radius, bool trigger = false) {
        auto* c = go.AddComponent<engine::SphereCollider>();
        c->Radius(radius);
        c->IsTrigger(trigger);
        return *c;
    }
    engine::BoxCollider& Box(engine::GameObject& go, engine::Vec3 size, bool trigger = false) {
        auto* c = go.AddComponent<engine::BoxCollider>();
        c->Size(size);
        c->IsTrigger(trigger);
        return *c;
    }
    engine::Rigidbody& Body(engine::GameObject& go, bool kinematic = false, bool gravity = true) {
        auto* rb = go.AddComponent<engine::Rigidbody>();
        rb->IsKinematic(kinematic);
        rb->UseGravity(gravity);
        return *rb;
    }
    ContactLog& Listen(engine::GameObject& go) { return *go.AddComponent<ContactLog>(log); }

    // Advances by 20 ms per step without running world frames; 50 steps are one simulated second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            physics.Step(0.02f);
    }
    // The lines of the log that start with `who`.
    std::vector<std::string> Heard(const std::string& who) const {
        // The name is matched together with its colon at position 0, so asking for "Ball" does not
        // pick up "Ball2: ..." or lines that merely end in Ball.
        std::vector<std::string> out;
        for (const auto& line : log)
            if (line.rfind(who + ": ", 0) == 0)
                out.push_back(line);
        return out;
    }
    // Compares whole lines, so the hook and both object names must match exactly.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log)
            n += l == line;
        return n;
    }
};

} // namespace bt::test
