#pragma once
// A tween's timing as configured: delay, duration, easing and loop count.
#include "game/core/ConfigSchema.h"

namespace CorvaneSDKSlim {

struct TweenData {
    float Delay = 0;
    float Duration = 0;
    CorvaneSDKSlim::Ease Ease = CorvaneSDKSlim::Ease::Unset;
    int LoopCount = 0;
    static const config::Schema<TweenData>& Fields();
};

} // namespace CorvaneSDKSlim
