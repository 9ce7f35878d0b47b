#pragma once
// Coordinate conventions, decided once for the whole code base:
// - +X is right, +Y is up, +Z is forward (away from the viewer). The frame is left-handed, which is
//   how the content is authored: a track is laid out in the XY plane and the camera looks along +Z.
// - Angles in the API are degrees. Euler angles (x, y, z) are applied in the order Z, then X, then Y:
//   q = qY * qX * qZ. Reading Euler angles back gives x in [-90, 90] and y, z in [0, 360).
// - Quaternions and matrices are glm's (column vectors, q * v rotates v).
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

Quat Euler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where v sits between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float SqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}
// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);
// A sum worked out wider than int, brought back into int's range (amounts stop at the ends
// instead of wrapping round).
inline constexpr int ClampToInt(long long v) {
    return v > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
           : v < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                 : static_cast<int>(v);
}

} // namespace math
} // namespace engine
