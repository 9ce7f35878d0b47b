#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {
namespace {

// Bullet keeps contact points up to 2 cm apart; a solid pair counts as touching below 1 cm, so the
// solver's settling never flickers a resting contact between enter and exit.
constexpr float kSolidTouchDistance = 0.01f;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{a} << 32) | b;
}

Vec3 VelocityOf(const BodyRecord* b) {
    return b && b->IsDynamic() ? FromBt(b->body.getLinearVelocity()) : Vec3(0);
}

template <class F>
void ForEachListener(GameObject& go, F&& call) {
    // By index: a callback may add components to the object.
    const auto& components = go.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsActiveAndEnabled() && !c->DestroyPending())
            call(*c);
    }
}

} // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    m_found.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0)
            continue;
        const btCollisionObject& o0 = *m->getBody0();
        const btCollisionObject& o1 = *m->getBody1();
        const bool split0 = PhysicsScene::IsCompound(o0), split1 = PhysicsScene::IsCompound(o1);
        if (!split0 && !split1) {
            ColliderRecord* a = PhysicsScene::ColliderOf(o0, -1);
            ColliderRecord* b = PhysicsScene::ColliderOf(o1, -1);
            if (!a || !b || !m_scene->PairAllowed(*a, *b)) {
                // Left over from before the pair was ruled out; the solver must not see it.
                m->clearManifold();
                continue;
            }
            int deepest = 0;
            for (int j = 1; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance())
                    deepest = j;
            Note(*a, *b, m->getContactPoint(deepest));
            continue;
        }
        // A compound's points name the child they belong to; judge each point by its pair.
        for (int j = m->getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRecord* a = PhysicsScene::ColliderOf(o0, split0 ? p.m_index0 : -1);
            ColliderRecord* b = PhysicsScene::ColliderOf(o1, split1 ? p.m_index1 : -1);
            if (!a || !b || !m_scene->PairAllowed(*a, *b)) {
                m->removeContactPoint(j);
                continue;
            }
            Note(*a, *b, p);
        }
    }
}

void ContactTracker::Note(ColliderRecord& a, ColliderRecord& b, const btManifoldPoint& point) {
    const bool trigger = a.collider->IsTrigger() || b.collider->IsTrigger();
    const float distance = point.getDistance();
    if (distance > (trigger ? 0.0f : kSolidTouchDistance))
        return;
    // `a` is the manifold's body 0; Bullet's normal is on body 1, pointing towards body 0.
    Vec3 normal = FromBt(point.m_normalWorldOnB);
    ColliderRecord* lo = &a;
    ColliderRecord* hi = &b;
    if (lo->serial > hi->serial) {
        std::swap(lo, hi);
        normal = -normal;
    }
    Pair p;
    p.key = PairKey(lo->serial, hi->serial);
    p.a = lo;
    p.b = hi;
    p.bodyA = lo->body;
    p.bodyB = hi->body;
    p.depth = distance;
    p.point = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
    p.normal = normal;
    p.relativeVelocity = VelocityOf(lo->body) - VelocityOf(hi->body);
    p.trigger = trigger;
    m_found.push_back(p);
}

ContactTracker::Pair* ContactTracker::Find(std::uint64_t key) {
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != m_pairs.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker::Deliver() {
    // This step's pairs in key order, the deepest point of each.
    std::sort(m_found.begin(), m_found.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.depth < y.depth;
    });
    m_found.erase(std::unique(m_found.begin(), m_found.end(),
                              [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                  m_found.end());

    // Compare with the last step.
    m_events.clear();
    size_t i = 0, j = 0;
    while (i < m_pairs.size() || j < m_found.size()) {
        if (i < m_pairs.size() && m_pairs[i].dead) {
            ++i;
            continue;
        }
        const bool haveOld = i < m_pairs.size(), haveNew = j < m_found.size();
        if (haveOld && (!haveNew || m_pairs[i].key < m_found[j].key)) {
            if (m_pairs[i].Entered())
                m_events.push_back({EventType::Exit, m_pairs[i]});
            ++i;
        } else if (haveNew && (!haveOld || m_found[j].key < m_pairs[i].key)) {
            m_events.push_back({EventType::Enter, m_found[j]});
            ++j;
        } else {
            Pair& old = m_pairs[i];
            Pair& now = m_found[j];
            if (old.trigger != now.trigger || !old.enteredA || !old.enteredB) {
                // A trigger flag changed mid-contact and the pair changed kind: one ends, the other
                // begins.
                if (old.Entered())
                    m_events.push_back({EventType::Exit, old});
                m_events.push_back({EventType::Enter, now});
            } else {
                now.enteredA = now.enteredB = true;
                if (now.trigger)
                    m_events.push_back({EventType::Stay, now});
            }
            ++i;
            ++j;
        }
    }
    m_pairs.swap(m_found);
    m_found.clear();

    // Callbacks may disable colliders (their contacts end at once, see ColliderGone) and change
    // anything else; m_pairs is only marked, never reshaped, until the next step.
    for (size_t e = 0; e < m_events.size(); ++e) {
        const Event event = m_events[e];
        if (event.type == EventType::Exit) {
            SendExit(event.pair);
            continue;
        }
        Pair* live = Find(event.pair.key);
        if (!live || live->dead)
            continue;
        if (event.type == EventType::Enter) {
            live->enteredA = true;
            SendSide(EventType::Enter, *live, true);
            // The first side's callbacks may have ended the contact already.
            live = Find(event.pair.key);
            if (!live || live->dead)
                continue;
            live->enteredB = true;
            SendSide(EventType::Enter, *live, false);
        } else {
            SendSide(EventType::Stay, *live, true);
            live = Find(event.pair.key);
            if (live && !live->dead)
                SendSide(EventType::Stay, *live, false);
        }
    }
    m_events.clear();
}

void ContactTracker::ColliderGone(ColliderRecord& collider, std::uint32_t serial, BodyRecord* body,
                                  bool notify) {
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        Pair& p = m_pairs[i];
        const auto lo = static_cast<std::uint32_t>(p.key >> 32), hi = static_cast<std::uint32_t>(p.key);
        if (p.dead || (lo != serial && hi != serial))
            continue;
        p.dead = true;
        if (!p.Entered() || !notify)
            continue;
        Pair ended = p; // m_pairs is not reshaped by callbacks, but copy before calling out anyway
        if (lo == serial) {
            ended.a = &collider;
            ended.bodyA = body;
        } else {
            ended.b = &collider;
            ended.bodyB = body;
        }
        SendExit(ended);
    }
}

void ContactTracker::BodyGone(const BodyRecord& body) {
    for (Pair& p : m_pairs) {
        if (p.dead)
            continue;
        if (p.bodyA == &body)
            p.bodyA = p.a->body;
        if (p.bodyB == &body)
            p.bodyB = p.b->body;
    }
}

void ContactTracker::Clear() {
    m_pairs.clear();
    m_found.clear();
    m_events.clear();
}

void ContactTracker::SendExit(const Pair& pair) {
    if (pair.enteredA)
        SendSide(EventType::Exit, pair, true);
    if (pair.enteredB)
        SendSide(EventType::Exit, pair, false);
}

void ContactTracker::SendSide(EventType type, const Pair& pair, bool sideA) {
    ColliderRecord& self = sideA ? *pair.a : *pair.b;
    ColliderRecord& other = sideA ? *pair.b : *pair.a;
    // A live pair uses the current attachment; an ended one the attachment it had.
    BodyRecord* selfBody = type == EventType::Exit ? (sideA ? pair.bodyA : pair.bodyB) : self.body;
    BodyRecord* otherBody = type == EventType::Exit ? (sideA ? pair.bodyB : pair.bodyA) : other.body;
    Collider& otherCollider = *other.collider;

    auto call = [&](Component& c) {
        if (pair.trigger) {
            switch (type) {
            case EventType::Enter:
                c.OnTriggerEnter(otherCollider);
                break;
            case EventType::Stay:
                c.OnTriggerStay(otherCollider);
                break;
            case EventType::Exit:
                c.OnTriggerExit(otherCollider);
                break;
            }
            return;
        }
        Collision collision;
        collision.collider = &otherCollider;
        collision.rigidbody = otherBody ? otherBody->rigidbody : nullptr;
        if (type == EventType::Enter) {
            // The impact as it was: the velocities before this step's solver pushed them apart.
            collision.point = pair.point;
            collision.normal = sideA ? pair.normal : -pair.normal;
            collision.relativeVelocity = sideA ? pair.relativeVelocity : -pair.relativeVelocity;
            c.OnCollisionEnter(collision);
        } else if (type == EventType::Exit) {
            collision.relativeVelocity = VelocityOf(selfBody) - VelocityOf(otherBody);
            c.OnCollisionExit(collision);
        }
    };
    GameObject& own = self.collider->gameObject();
    ForEachListener(own, call);
    if (selfBody) {
        GameObject& bodyObject = selfBody->rigidbody->gameObject();
        if (&bodyObject != &own)
            ForEachListener(bodyObject, call);
    }
}

} // namespace engine::detail
