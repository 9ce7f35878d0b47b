/*
 * Stores the box's local size and centre, calling ShapeChanged after each accepted change; world
 * bounds are computed from the current transform.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/GameObject.h"

namespace engine {

void BoxCollider::Size(const Vec3& size) {
    for (int i = 0; i < 3; ++i) {
        if (!(size[i] >= 0) || !std::isfinite(size[i])) {
            log::Error("BoxCollider: size ({}, {}, {}) refused (each axis must be a number of 0 or more)",
                       size.x, size.y, size.z);
            return;
        }
    }
    m_size = size;
    ShapeChanged();
}

void BoxCollider::Centre(const Vec3& centre) {
    m_centre = centre;
    ShapeChanged();
}

Bounds BoxCollider::WorldBounds() const {
    const Vec3 half = m_size * 0.5f * glm::abs(transform().LossyScale());
    const glm::mat3 r = glm::mat3_cast(transform().Rotation());
    // The columns of r are the box's axes in world space; half sizes of 1 turned 45 degrees about
    // y reach about (1.41, 1, 1.41).
    const Vec3 extents = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
    return {transform().TransformPoint(m_centre), extents};
}

// The flag is ignored because a box is already convex.
std::unique_ptr<detail::ColliderShape> BoxCollider::MakeShape(bool) const {
    return std::make_unique<detail::BoxShape>(m_size);
}

} // namespace engine
