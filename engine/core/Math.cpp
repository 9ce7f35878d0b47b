#include "engine/core/Math.h"

#include <cmath>

namespace engine::math {

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat Euler(const Vec3& d) {
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0)
        r += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

Vec3 ToEuler(const Quat& q) {
    // For R = Ry * Rx * Rz, the matrix element m[2][1] (row 1, column 2) is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw-roll into y.
        x = sx > 0 ? 1.5707964f : -1.5707964f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {x * kRad2Deg, Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

} // namespace engine::math
