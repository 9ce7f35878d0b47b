/*
 * Builds shapes by appending vertices and indices to a fresh mesh, and measures bounds from the
 * vertices. The finished shapes go through a winding pass that turns each triangle to agree with
 * its vertex normals, so a factory must get the normals right but may list corners either way.
 * Faces that meet at a hard edge have separate vertices, since a vertex holds just one normal.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // a b c d go clockwise when seen from the side the normal points to.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {0, 1}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {1, 0}});
    // Two triangles share the diagonal a-c. Offsetting by base lets quads be added to a mesh that
    // already has vertices.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The side wall of a cylinder of that radius, normals pointing outwards (or inwards).
void AddWall(Mesh& m, float radius, int segments, bool inwards) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // One column more than there are segments: the last lies on the first but has u = 1 instead of
    // 0, so a texture does not run backwards across the closing segment.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        const Vec3 nn = inwards ? -n : n;
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        m.vertices.push_back({n * radius + Vec3{0, -0.5f, 0}, nn, {u, 0}});
        m.vertices.push_back({n * radius + Vec3{0, 0.5f, 0}, nn, {u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        // Each column stores its bottom vertex, then its top one. For i = 1, a, b, c and d are
        // base + 2, 3, 5 and 4: up column 1, then down column 2.
        const std::uint32_t a = base + 2 * static_cast<std::uint32_t>(i), b = a + 1, c = a + 3, d = a + 2;
        if (inwards)
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        else
            m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
    }
}

// Puts every triangle in the engine's winding: cross(b - a, c - a) along the surface normal, which is
// clockwise on screen when seen from outside. Saves each factory from getting its order right.
std::shared_ptr<Mesh> Wound(std::shared_ptr<Mesh> m) {
    auto& ix = m->indices;
    for (size_t t = 0; t + 2 < ix.size(); t += 3) {
        const Vertex &a = m->vertices[ix[t]], &b = m->vertices[ix[t + 1]], &c = m->vertices[ix[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A negative dot product means the face looks against its summed normals, and swapping two
        // corners reverses it. Triangles without area, such as those at the sphere's bottom pole,
        // give 0 and stay as they are.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0)
            std::swap(ix[t + 1], ix[t + 2]);
    }
    return m;
}

} // namespace

Vec3 Mesh::BoundsCentre() const {
    if (vertices.empty())
        return {0, 0, 0};
    // The corners start inside out, so the first vertex replaces both. The low end is the negated
    // max because min() is the smallest positive float.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return (lo + hi) * 0.5f;
}

Vec3 Mesh::BoundsExtents() const {
    // Without this an empty mesh would keep the starting corners, whose difference overflows to
    // minus infinity.
    if (vertices.empty())
        return {0, 0, 0};
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return (hi - lo) * 0.5f;
}

// Rows run from the bottom pole (phi = 0, y = -0.5) to the top one. Both counts are divisors and
// must be at least 1. The defaults give 25 x 17 = 425 vertices and 24 x 16 x 2 = 768 triangles.
std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = v * math::kPi;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = u * 2 * math::kPi;
            const Vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
            // Around the origin the unit direction is also the normal, so the position is just
            // that direction times the radius.
            m->vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // b and c lie one row above a and d.
            const std::uint32_t b = a + row, c = b + 1, d = a + 1;
            m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
        }
    return Wound(std::move(m));
}

std::shared_ptr<Mesh> Mesh::Box() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    AddQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1}); // front (-Z)
    AddQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});      // back
    AddQuad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0}); // left
    AddQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});      // right
    AddQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});      // top
    AddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0}); // bottom
    return Wound(std::move(m));
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    AddWall(*m, 0.5f, segments, false);
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? 0.5f : -0.5f;
        const Vec3 n{0, cap ? 1.0f : -1.0f, 0};
        // Each cap has its own centre and rim, because its normals run along y while the wall's
        // point sideways.
        const auto centre = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
            m->vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)},
                                   n,
                                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
        }
        for (int i = 0; i < segments; ++i) {
            // Rim point i sits at centre + 1 + i. The rim repeats its first point at the end, so a
            // + 1 exists for the last segment too.
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            if (cap)
                m->indices.insert(m->indices.end(), {centre, a + 1, a});
            else
                m->indices.insert(m->indices.end(), {centre, a, a + 1});
        }
    }
    return Wound(std::move(m));
}

std::shared_ptr<Mesh> Mesh::Tube(float innerDiameter, int segments) {
    auto m = std::make_shared<Mesh>();
    AddWall(*m, 0.5f, segments, false);
    // The inner normals point at the axis, so the winding pass makes this wall visible from inside
    // the pipe. The default diameter of 0.8 puts it at radius 0.4.
    AddWall(*m, innerDiameter * 0.5f, segments, true);
    return Wound(std::move(m));
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    AddQuad(*m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return Wound(std::move(m));
}

std::shared_ptr<Mesh> Mesh::Extrude(const std::vector<Vec2>& outline, float depth) {
    auto m = std::make_shared<Mesh>();
    const size_t n = outline.size();
    // Fewer than three points enclose no area; the caller gets an empty mesh, not null.
    if (n < 3)
        return m;
    const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
    // Caps as fans: exact for convex outlines, which is what walls and slabs are.
    for (int cap = 0; cap < 2; ++cap) {
        const float z = cap ? z1 : z0;
        const Vec3 nrm{0, 0, cap ? 1.0f : -1.0f};
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (const Vec2& p : outline)
            m->vertices.push_back({{p.x, p.y, z}, nrm, p});
        // The fan starts at the first point and makes n - 2 triangles: four points give 0-1-2 and
        // 0-2-3.
        for (std::uint32_t i = 1; i + 1 < n; ++i) {
            if (cap)
                m->indices.insert(m->indices.end(), {base, base + i, base + i + 1});
            else
                m->indices.insert(m->indices.end(), {base, base + i + 1, base + i});
        }
    }
    for (size_t i = 0; i < n; ++i) {
        // The modulo joins the last point back to the first. Neighbouring points must differ, as
        // an edge of zero length has no direction to normalise.
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const Vec2 e = glm::normalize(b - a);
        // The edge direction turned a quarter clockwise, which points outwards for a
        // counter-clockwise outline: a bottom edge along (1, 0) gives (0, -1). A clockwise outline
        // would turn the side walls inwards.
        const Vec3 nrm{e.y, -e.x, 0};
        AddQuad(*m, {a.x, a.y, z0}, {a.x, a.y, z1}, {b.x, b.y, z1}, {b.x, b.y, z0}, nrm);
    }
    return Wound(std::move(m));
}

} // namespace engine
