#pragma once
// A tween's timing as configured: delay, duration, easing and loop count.
#include "game/config/ConfigTypes.h"

namespace CorvaneSDKSlim {

struct TweenData {
    float Delay = 0;
    float Duration = 0;
    OptionalEase Ease;
    int LoopCount = 0;
    static void Fields(engine::FieldList<TweenData>& f);
};

} // namespace CorvaneSDKSlim
