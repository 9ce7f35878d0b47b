#pragma once
// Conversions between the engine's maths and Bullet's, and the world pose of a transform in one walk
// up its parents. Physics sources only.
#include "engine/physics/Bullet.h"

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace engine::detail {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1}; // lossy: the product of the local scales up the chain

    // Bitwise equality is what change detection needs: the same transform gives the same numbers.
    friend bool operator==(const Pose&, const Pose&) = default;
};

Pose WorldPose(const Transform& transform);

} // namespace engine::detail
