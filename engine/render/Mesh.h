#pragma once
// Triangle geometry on the CPU side. The GL renderer uploads a mesh once and again whenever its
// version changes; meshes are shared between renderers through shared_ptr.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 0, -1};
    Vec2 uv{0, 0};
};

class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // triangles; cross(b - a, c - a) points out of the surface

    size_t TriangleCount() const { return indices.size() / 3; }
    // Bumped by whoever edits the arrays, so the GPU copy follows.
    std::uint64_t Version() const { return m_version; }
    void MarkChanged() { ++m_version; }

    // Half the size of the axis-aligned box around the vertices, and its centre.
    Vec3 BoundsCentre() const;
    Vec3 BoundsExtents() const;

    // Unit shapes centred on the origin.
    static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16); // diameter 1
    static std::shared_ptr<Mesh> Box();                                     // 1 x 1 x 1
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);               // diameter 1, height 1 (y)
    // An open pipe: outer diameter 1, the given inner diameter, height 1 along y.
    static std::shared_ptr<Mesh> Tube(float innerDiameter = 0.8f, int segments = 24);
    static std::shared_ptr<Mesh> Quad(); // 1 x 1 in XY, facing -Z
    // A flat outline (counter-clockwise in XY) extruded along z by `depth`: walls, platform slabs.
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vec2>& outline, float depth);

private:
    std::uint64_t m_version = 1;
};

} // namespace engine
