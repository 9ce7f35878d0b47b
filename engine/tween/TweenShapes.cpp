/*
 * Both shapes return 0 early for a t outside (0, 1) or NaN, so rounding in the sine cannot leave a
 * residue at the end.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

float PunchShape(float t, int vibrato, float elasticity) {
    if (!(t > 0) || t >= 1)
        return 0;
    const float cycles = static_cast<float>(std::max(1, vibrato));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    float s = std::sin(2.0f * 3.14159265358979f * cycles * t);
    if (s < 0)
        s *= back;
    return s * (1 - t);
}

float JumpArc(float t, int count) {
    if (!(t > 0) || t >= 1)
        return 0;
    const float n = static_cast<float>(std::max(1, count));
    // With count 2 and t 0.25, x and f are 0.5: the first arc's peak.
    const float x = t * n;
    const float f = x - std::floor(x);
    return 4 * f * (1 - f);
}

} // namespace engine::tween
