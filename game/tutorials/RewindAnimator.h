#pragma once
// A hint's stop: its animator back at the rest pose, then switched off.
#include "engine/ui/UIAnimator.h"

namespace CorvaneSDKSlim {

inline void RewindAndDisable(engine::UIAnimator* i_Animator) {
    if (!i_Animator)
        return;
    i_Animator->Rewind();
    i_Animator->Enabled(false);
}

} // namespace CorvaneSDKSlim
