#pragma once
// Triangle geometry for a mesh collider. Shared (read-only) between every collider made from the
// same template, so a level of identical platforms keeps one copy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    // Empty when the mesh is usable; otherwise what is wrong with it, naming the first bad index.
    std::string Validate() const;
};

} // namespace engine
