/*
 * Keeps a shared triangle mesh together with its local box, and builds the collision shape from it
 * on request. Both setters update the members first and call ShapeChanged last, because MakeShape
 * and WorldBounds work from those members. With no mesh there is no shape, and the bounds shrink
 * to a point at the object's position.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/GameObject.h"

namespace engine {

void MeshCollider::SharedMesh(std::shared_ptr<const TriangleMesh> mesh) {
    if (mesh) {
        if (const std::string problem = mesh->Validate(); !problem.empty()) {
            log::Error("MeshCollider: mesh refused: {}", problem);
            return;
        }
        // Starts from a real vertex: starting from zero would stretch the box to the origin.
        m_localMin = m_localMax = mesh->vertices.front();
        for (const Vec3& v : mesh->vertices) {
            m_localMin = glm::min(m_localMin, v);
            m_localMax = glm::max(m_localMax, v);
        }
    }
    m_mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::Convex(bool convex) {
    if (m_convex == convex)
        return;
    m_convex = convex;
    ShapeChanged();
}

Bounds MeshCollider::WorldBounds() const {
    if (!m_mesh)
        return {transform().Position(), Vec3(0)};
    Vec3 lo(0), hi(0);
    // The bits of i pick max or min per axis: i = 5 gives max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? m_localMax.x : m_localMin.x, (i & 2) ? m_localMax.y : m_localMin.y,
                          (i & 4) ? m_localMax.z : m_localMin.z};
        const Vec3 w = transform().TransformPoint(corner);
        lo = i == 0 ? w : glm::min(lo, w);
        hi = i == 0 ? w : glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

std::unique_ptr<detail::ColliderShape> MeshCollider::MakeShape(bool convexOnly) const {
    if (!m_mesh)
        return nullptr;
    if (m_convex || convexOnly)
        return std::make_unique<detail::ConvexHullShape>(*m_mesh);
    return std::make_unique<detail::TriangleMeshShape>(m_mesh);
}

} // namespace engine
