#pragma once
// The Bullet shape behind one collider, sized for its object's world scale. Physics sources only.
#include <memory>

#include "engine/physics/Bullet.h"

#include "engine/core/Math.h"
#include "engine/physics/TriangleMesh.h"

namespace engine::detail {

// Bullet divides by scale and by sizes in places; a shape scaled to nothing is kept this small.
inline constexpr float kMinShapeSize = 1e-4f;

class ColliderShape {
public:
    virtual ~ColliderShape() = default;
    virtual btCollisionShape& Shape() = 0;
    // Applies the object's world (lossy) scale.
    virtual void Scale(const Vec3& scale) = 0;
    // Whether a moving body can carry it.
    virtual bool Convex() const = 0;
};

class SphereShape final : public ColliderShape {
public:
    explicit SphereShape(float radius);
    btCollisionShape& Shape() override { return m_shape; }
    void Scale(const Vec3& scale) override;
    bool Convex() const override { return true; }

private:
    btSphereShape m_shape;
    float m_radius;
};

// A box whose half extents can be set directly. btBoxShape keeps its margin inside the box; the
// margin shrinks with the box so a tiny box (a platform popping up from scale 0) stays valid.
class ResizableBoxShape final : public btBoxShape {
public:
    ResizableBoxShape() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}
    ~ResizableBoxShape() override; // out of line: the vtable (and Bullet's inline code) lives in one file
    void HalfExtents(const btVector3& halfExtents);
};

class BoxShape final : public ColliderShape {
public:
    explicit BoxShape(const Vec3& size);
    btCollisionShape& Shape() override { return m_shape; }
    void Scale(const Vec3& scale) override;
    bool Convex() const override { return true; }

private:
    ResizableBoxShape m_shape;
    Vec3 m_halfSize;
};

class TriangleMeshShape final : public ColliderShape {
public:
    explicit TriangleMeshShape(std::shared_ptr<const TriangleMesh> mesh);
    ~TriangleMeshShape() override;
    btCollisionShape& Shape() override { return *m_scaled; }
    void Scale(const Vec3& scale) override;
    bool Convex() const override { return false; }

private:
    std::shared_ptr<const TriangleMesh> m_mesh; // the arrays below point into it
    std::unique_ptr<btTriangleIndexVertexArray> m_arrays;
    std::unique_ptr<btBvhTriangleMeshShape> m_bvh;
    std::unique_ptr<btScaledBvhTriangleMeshShape> m_scaled;
};

class ConvexHullShape final : public ColliderShape {
public:
    explicit ConvexHullShape(const TriangleMesh& mesh);
    btCollisionShape& Shape() override { return m_shape; }
    void Scale(const Vec3& scale) override;
    bool Convex() const override { return true; }

private:
    btConvexHullShape m_shape;
};

} // namespace engine::detail
