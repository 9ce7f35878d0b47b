#pragma once
// An axis-aligned box in world space: what a collider's bounds are reported as.
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 centre{0, 0, 0};
    Vec3 extents{0, 0, 0}; // half the size on each axis

    Vec3 Min() const { return centre - extents; }
    Vec3 Max() const { return centre + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const {
        const Vec3 d = glm::abs(p - centre);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

} // namespace engine
