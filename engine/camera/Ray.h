#pragma once
// A half-line: where it starts and the unit direction it goes.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
