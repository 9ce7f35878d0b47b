#pragma once
// The timing of one tween, as configuration holds it.
#include "engine/tween/Ease.h"

namespace CorvaneSDKSlim::Animation {

struct TweenData {
    float Delay = 0;
    float Duration = 0;
    engine::Ease Ease = engine::Ease::Linear;
    // Passes in total; -1 loops forever.
    int LoopCount = 0;

    TweenData() = default;
    TweenData(float i_Delay, float i_Duration, engine::Ease i_Ease, int i_LoopCount)
        : Delay(i_Delay), Duration(i_Duration), Ease(i_Ease), LoopCount(i_LoopCount) {}
};

} // namespace CorvaneSDKSlim::Animation
