#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

float AtLeastMin(float v) {
    return std::max(std::abs(v), kMinShapeSize);
}

// Keeps the sign (a mirrored mesh stays mirrored) but never lets an axis reach zero.
btVector3 SafeScale(const Vec3& s) {
    auto axis = [](float v) { return v < 0 ? -AtLeastMin(v) : AtLeastMin(v); };
    return {axis(s.x), axis(s.y), axis(s.z)};
}

// Hulls get a thin margin: Bullet adds it around the hull, and its default (4 cm) would float a
// 25 cm ball visibly above a platform.
constexpr float kHullMargin = 0.01f;
// Bullet's default box margin, kept inside the box.
constexpr float kBoxMargin = 0.04f;

} // namespace

SphereShape::SphereShape(float radius) : m_shape(AtLeastMin(radius)), m_radius(radius) {}

void SphereShape::Scale(const Vec3& s) {
    const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    m_shape.setUnscaledRadius(AtLeastMin(m_radius * largest));
}

ResizableBoxShape::~ResizableBoxShape() = default;

void ResizableBoxShape::HalfExtents(const btVector3& h) {
    const btScalar margin = std::min({btScalar(kBoxMargin), h.x(), h.y(), h.z()});
    btConvexInternalShape::setMargin(margin);
    m_implicitShapeDimensions = h - btVector3(margin, margin, margin);
}

BoxShape::BoxShape(const Vec3& size) : m_halfSize(size * 0.5f) {
    Scale(Vec3(1));
}

void BoxShape::Scale(const Vec3& s) {
    const Vec3 h = m_halfSize * glm::abs(s);
    m_shape.HalfExtents({AtLeastMin(h.x), AtLeastMin(h.y), AtLeastMin(h.z)});
}

TriangleMeshShape::TriangleMeshShape(std::shared_ptr<const TriangleMesh> mesh) : m_mesh(std::move(mesh)) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(m_mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(m_mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_mesh->vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    m_arrays = std::make_unique<btTriangleIndexVertexArray>();
    m_arrays->addIndexedMesh(part, PHY_INTEGER);
    m_bvh = std::make_unique<btBvhTriangleMeshShape>(m_arrays.get(), true, true);
    m_scaled = std::make_unique<btScaledBvhTriangleMeshShape>(m_bvh.get(), btVector3(1, 1, 1));
}

// The wrappers refer to each other; take them apart in reverse.
TriangleMeshShape::~TriangleMeshShape() {
    m_scaled.reset();
    m_bvh.reset();
    m_arrays.reset();
}

void TriangleMeshShape::Scale(const Vec3& s) {
    m_scaled->setLocalScaling(SafeScale(s));
}

ConvexHullShape::ConvexHullShape(const TriangleMesh& mesh)
    : m_shape(reinterpret_cast<const btScalar*>(mesh.vertices.data()), static_cast<int>(mesh.vertices.size()),
              sizeof(Vec3)) {
    m_shape.optimizeConvexHull();
    m_shape.setMargin(kHullMargin);
}

void ConvexHullShape::Scale(const Vec3& s) {
    m_shape.setLocalScaling(SafeScale(s));
}

} // namespace engine::detail
