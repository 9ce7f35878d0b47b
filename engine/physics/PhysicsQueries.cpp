// Ray casts and overlap boxes. Neither allocates: the ray writes into the caller's buffer, the box
// reuses one query object.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {
namespace {

// Longer rays lose precision in Bullet's fractions; nothing in a level is this far.
constexpr float kLongestRay = 1e5f;

// A serial of 0 means the collider is not registered, so it is skipped. The null and serial tests
// come first, before the collider is asked for its layer.
bool Wanted(const ColliderRecord* c, LayerMask mask, bool hitTriggers) {
    return c && c->serial && mask.Contains(c->collider->gameObject().Layer()) &&
           (hitTriggers || !c->collider->IsTrigger());
}

// Whether an object could hold a wanted collider; a compound is sorted out child by child.
bool MayHold(const btCollisionObject* o, LayerMask mask, bool hitTriggers) {
    if (!o)
        return false;
    // The children can sit on different layers, so no single answer fits the whole object here;
    // the result callbacks test the child that was actually hit.
    if (PhysicsScene::IsCompound(*o))
        return true;
    return Wanted(PhysicsScene::ColliderOf(*o, -1), mask, hitTriggers);
}

// Gathers ray hits into the caller's buffer, nearest first. Bullet reports hits in no useful
// order, so each one is inserted at its place. While the buffer has room the ray keeps its full
// length; once it is full the ray is cut at the farthest stored hit.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(RaycastHit* buffer, int capacity, LayerMask mask, bool hitTriggers, const btVector3& from,
                 const btVector3& to, float length)
        : m_buffer(buffer), m_capacity(capacity), m_mask(mask), m_hitTriggers(hitTriggers), m_from(from),
          m_to(to), m_length(length) {}

    int Count() const { return m_count; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHold(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_mask, m_hitTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet puts the child index in m_triangleIndex; for a mesh the same field
        // is a triangle number. That is why it is passed on as a child index only after the
        // IsCompound test.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = PhysicsScene::ColliderOf(
            *r.m_collisionObject, PhysicsScene::IsCompound(*r.m_collisionObject) ? child : -1);
        // Returning the limit unchanged keeps an unwanted collider from hiding the ones behind it.
        if (!Wanted(c, m_mask, m_hitTriggers))
            return m_closestHitFraction;
        // The fraction runs along the whole ray: 0.25 on a ray of length 40 is a distance of 10.
        const float distance = r.m_hitFraction * m_length;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A positive dot product means the normal points along the ray, as when a surface is hit
        // from behind. It is flipped so that reported normals face the ray's start.
        if (n.dot(m_to - m_from) > 0)
            n = -n;
        // A zero normal is left as it is, since normalizing it would divide by zero.
        if (n.length2() > 0)
            n.normalize();
        Insert(c->collider, distance, m_from.lerp(m_to, r.m_hitFraction), n);
        m_collisionObject = r.m_collisionObject;
        // Once the buffer is full, nothing past its last hit can get in.
        if (m_count == m_capacity)
            m_closestHitFraction = m_buffer[m_count - 1].distance / m_length;
        return m_closestHitFraction;
    }

private:
    // Keeps the buffer sorted by distance with one hit per collider (its nearest); equal distances
    // keep the earlier hit first.
    void Insert(Collider* collider, float distance, const btVector3& point, const btVector3& normal) {
        // Looks for an earlier hit on the same collider, as a mesh can report several triangles. A
        // nearer hit takes the old entry out and is then inserted like a new one.
        int at = -1;
        for (int i = 0; i < m_count; ++i)
            if (m_buffer[i].collider == collider)
                at = i;
        if (at >= 0) {
            if (distance >= m_buffer[at].distance)
                return;
            for (int i = at; i + 1 < m_count; ++i)
                m_buffer[i] = m_buffer[i + 1];
            --m_count;
        } else if (m_count == m_capacity) {
            if (distance >= m_buffer[m_count - 1].distance)
                return;
            // Drops the farthest hit to make room. With capacity 3 and distances 2, 5, 9, a new
            // collider at 4 removes 9, shifts 5 up and leaves 2, 4, 5.
            --m_count;
        }
        int pos = m_count;
        while (pos > 0 && m_buffer[pos - 1].distance > distance) {
            m_buffer[pos] = m_buffer[pos - 1];
            --pos;
        }
        m_buffer[pos] = RaycastHit{FromBt(point), FromBt(normal), distance, collider};
        ++m_count;
    }

    RaycastHit* m_buffer;
    int m_capacity;
    int m_count = 0;
    LayerMask m_mask;
    bool m_hitTriggers;
    btVector3 m_from, m_to;
    float m_length;
};

// Answers only whether something wanted touches the query object. After the first match
// needsCollision turns down the remaining objects, which ends the work early.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& query, LayerMask mask, bool hitTriggers)
        : m_query(&query), m_mask(mask), m_hitTriggers(hitTriggers) {}

    bool Found() const { return m_found; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !m_found &&
               MayHold(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_mask, m_hitTriggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet may pass the query object on either side, so the other one has to be picked by
        // comparison.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == m_query ? w1 : w0;
        // Contact points can also be reported across a small gap, with a positive distance; only
        // touching or overlapping ones count.
        if (cp.getDistance() <= 0 && Wanted(PhysicsScene::ColliderOf(other), m_mask, m_hitTriggers))
            m_found = true;
        return 0;
    }

private:
    const btCollisionObject* m_query;
    LayerMask m_mask;
    bool m_hitTriggers;
    bool m_found = false;
};

} // namespace

int PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* buffer, int capacity,
                          float maxDistance, LayerMask mask, bool hitTriggers) {
    if (!buffer || capacity <= 0)
        return 0;
    const float length = glm::length(direction);
    // The negated comparisons also catch NaN, which a plain `length <= 0` would let through.
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0))
        return 0;
    // An infinite maxDistance is allowed and ends up as kLongestRay.
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(origin);
    // The direction need not be a unit vector: (0, 0, 2) with a reach of 10 ends 10 units along z.
    // The collector gets the same reach, which keeps its distances in world units.
    const btVector3 to = ToBt(origin + direction / length * reach);
    RayCollector collector(buffer, capacity, mask, hitTriggers, from, to, reach);
    m_world.rayTest(from, to, collector);
    return collector.Count();
}

bool PhysicsScene::CheckBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, LayerMask mask,
                            bool hitTriggers) {
    // Negative extents are mirrored and thin ones raised to the minimum, so a flat box still has a
    // volume to test.
    const Vec3 h = glm::max(glm::abs(halfExtents), Vec3(kMinShapeSize));
    // The box and the object belong to the scene and are overwritten by each call, so two checks
    // on the same scene must not run at once.
    m_queryBox.HalfExtents(ToBt(h));
    m_queryObject.setCollisionShape(&m_queryBox);
    m_queryObject.setWorldTransform(ToBt(centre, glm::normalize(rotation)));
    OverlapCollector collector(m_queryObject, mask, hitTriggers);
    m_world.contactTest(&m_queryObject, collector);
    return collector.Found();
}

} // namespace engine::detail
