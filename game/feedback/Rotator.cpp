/*
 * Stores the rotation on waking, in the space IsLocal selects, and works in that same space for
 * the tween and the reset.
 */
#include "game/feedback/Rotator.h"

#include "engine/tween/TweenSystem.h"

namespace CorvaneSDKSlim::Animation {

void Rotator::Awake() {
    AnimatorBase::Awake();
    m_InitialRotation = IsLocal ? transform().LocalRotation() : transform().Rotation();
}

void Rotator::ResetValues() {
    AnimatorBase::ResetValues();
    // IsLocal must stay as it was in Awake, or the rotation is put back in the wrong space.
    if (IsLocal)
        transform().LocalRotation(m_InitialRotation);
    else
        transform().Rotation(m_InitialRotation);
}

engine::Tween Rotator::MakeTween(engine::TweenSystem& i_Tweens) {
    return IsLocal ? i_Tweens.RotateLocal(transform(), FinalLocalRotation, Duration, RotationMode)
                   : i_Tweens.Rotate(transform(), FinalLocalRotation, Duration, RotationMode);
}

} // namespace CorvaneSDKSlim::Animation
