/*
 * Remembers the local scale on waking, makes the scale tween and writes the remembered scale back
 * on reset.
 */
#include "game/feedback/Scaler.h"

#include "engine/tween/TweenSystem.h"

namespace CorvaneSDKSlim::Animation {

void Scaler::Awake() {
    AnimatorBase::Awake();
    m_InitialScale = transform().LocalScale();
}

void Scaler::ResetValues() {
    AnimatorBase::ResetValues();
    // This is the scale on waking; InitialScale is only the optional start of the tween.
    transform().LocalScale(m_InitialScale);
}

engine::Tween Scaler::MakeTween(engine::TweenSystem& i_Tweens) {
    if (SetInitialScaleStart)
        transform().LocalScale(InitialScale);
    return i_Tweens.Scale(transform(), FinalScale, Duration);
}

} // namespace CorvaneSDKSlim::Animation
