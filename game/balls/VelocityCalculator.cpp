/*
 * Solves the launch axis by axis: steady travel along x and z, and along y an extra upward speed
 * that makes up for gravity's pull.
 */
#include "game/balls/VelocityCalculator.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "game/balls/BallServices.h"

namespace CorvaneSDKSlim {

engine::Vec3 VelocityCalculator::CalculateVelocity(const engine::Vec3& target, const engine::Vec3& origin,
                                                   float time) {
    const engine::PhysicsWorld* physics = balls::Physics();
    // Without a physics world, standard downward gravity stands in.
    return CalculateVelocity(target, origin, time, physics ? physics->Gravity() : engine::Vec3(0, -9.81f, 0));
}

engine::Vec3 VelocityCalculator::CalculateVelocity(const engine::Vec3& target, const engine::Vec3& origin,
                                                   float time, const engine::Vec3& gravity) {
    const engine::Vec3 v = target - origin;
    const float m = glm::length(v);
    // Coinciding points would divide by zero; h stays zero instead, leaving a straight upward
    // throw.
    engine::Vec3 h = m > 0 ? v / m : engine::Vec3(0);
    h.y = 0;
    // For v = (6, 8, 0), 2 seconds and gravity 9.81: x = 0.6 * 10 / 2 = 3, y = 4 + 9.81 = 13.81.
    return {h.x * m / time, v.y / time + std::abs(gravity.y) * 0.5f * time, h.z * m / time};
}

} // namespace CorvaneSDKSlim
