#pragma once
// How long a tween at a given speed takes between two points. Nothing in the game calls it.
#include "engine/core/Math.h"

namespace CorvaneSDKSlim {

class SpeedDistanceCalculator {
public:
    // The squared distance between the points over (ObjectTweenSpeed x 100).
    static float GetDurationToReach(const engine::Vec3& Origin, const engine::Vec3& destination,
                                    float ObjectTweenSpeed);
};

} // namespace CorvaneSDKSlim
