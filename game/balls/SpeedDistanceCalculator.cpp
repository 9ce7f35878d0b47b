/*
 * Uses the squared distance, so time grows with its square: at speed 1, points 10 apart give 1,
 * points 20 apart give 4.
 */
#include "game/balls/SpeedDistanceCalculator.h"

namespace CorvaneSDKSlim {

float SpeedDistanceCalculator::GetDurationToReach(const engine::Vec3& Origin, const engine::Vec3& destination,
                                                  float ObjectTweenSpeed) {
    return engine::math::SqrMagnitude(destination - Origin) / (ObjectTweenSpeed * 100.0f);
}

} // namespace CorvaneSDKSlim
