/*
 * Checks a mesh in a fixed order (empty, index count, index range, vertex values) and reports the
 * first problem found.
 */
#include "engine/physics/TriangleMesh.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

std::string TriangleMesh::Validate() const {
    if (indices.empty() || vertices.empty())
        return "the mesh has no triangles";
    if (indices.size() % 3 != 0)
        return fmt::format("{} indices is not a whole number of triangles", indices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return fmt::format("index {} (at {}) is past the last of {} vertices", indices[i], i,
                               vertices.size());
    // Covers vertices that no triangle uses, too.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return fmt::format("vertex {} is not a finite number", i);
    }
    return {};
}

} // namespace engine
