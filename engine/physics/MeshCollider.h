#pragma once
// A collider made of triangles, or of their convex hull when `Convex()` is set. A moving
// (non-kinematic) body can only carry the hull: a non-convex mesh on such a body collides as its
// hull and says so once in the log, because Bullet cannot move a triangle soup.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {

class MeshCollider final : public Collider {
    BT_COMPONENT(MeshCollider)
public:
    const std::shared_ptr<const TriangleMesh>& SharedMesh() const { return m_mesh; }
    // A mesh that fails TriangleMesh::Validate is refused with an error naming the object; the
    // collider keeps its previous mesh. Without a mesh the collider touches nothing.
    void SharedMesh(std::shared_ptr<const TriangleMesh> mesh);
    bool Convex() const { return m_convex; }
    void Convex(bool convex);

    Bounds WorldBounds() const override;

protected:
    std::unique_ptr<detail::ColliderShape> MakeShape(bool convexOnly) const override;
    bool IsConcave() const override { return !m_convex; }

private:
    std::shared_ptr<const TriangleMesh> m_mesh;
    Vec3 m_localMin{0, 0, 0};
    Vec3 m_localMax{0, 0, 0};
    bool m_convex = false;
};

} // namespace engine
