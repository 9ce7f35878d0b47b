/*
 * Stores a sphere's radius and centre, calls ShapeChanged after each accepted change, and derives
 * bounds and a collision shape from them.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SphereCollider::Radius(float radius) {
    // Zero is accepted; NaN fails the comparison and is refused.
    if (!(radius >= 0) || !std::isfinite(radius)) {
        log::Error("SphereCollider: radius {} refused (it must be a number of 0 or more)", radius);
        return;
    }
    m_radius = radius;
    ShapeChanged();
}

void SphereCollider::Centre(const Vec3& centre) {
    m_centre = centre;
    ShapeChanged();
}

Bounds SphereCollider::WorldBounds() const {
    // abs keeps a mirrored scale positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
    const Vec3 s = glm::abs(transform().LossyScale());
    const float r = m_radius * std::max({s.x, s.y, s.z});
    return {transform().TransformPoint(m_centre), Vec3(r)};
}

// The radius goes in unscaled. The flag is ignored because a sphere is convex anyway.
std::unique_ptr<detail::ColliderShape> SphereCollider::MakeShape(bool) const {
    return std::make_unique<detail::SphereShape>(m_radius);
}

} // namespace engine
