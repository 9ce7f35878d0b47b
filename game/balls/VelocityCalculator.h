#pragma once
// The launch velocity that carries a body from `origin` to `target` in `time` seconds under the
// world's gravity. Nothing in the game calls it; the ball's jump would.
#include "engine/core/Math.h"

namespace CorvaneSDKSlim {

class VelocityCalculator {
public:
    // v = target - origin, h = v normalised with its y then set to 0 (not normalised again), m = |v|:
    // (h.x m / time, v.y / time + |gravity.y| time / 2, h.z m / time).
    static engine::Vec3 CalculateVelocity(const engine::Vec3& target, const engine::Vec3& origin, float time);
    static engine::Vec3 CalculateVelocity(const engine::Vec3& target, const engine::Vec3& origin, float time,
                                          const engine::Vec3& gravity);
};

} // namespace CorvaneSDKSlim
