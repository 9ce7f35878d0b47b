/*
 * Supplies the position steps of an animator: Awake captures the start, ResetValues restores it
 * and MakeTween creates the move.
 */
#include "game/feedback/Mover.h"

#include "engine/tween/TweenSystem.h"

namespace CorvaneSDKSlim::Animation {

void Mover::Awake() {
    AnimatorBase::Awake();
    m_InitialPosition = IsLocal ? transform().LocalPosition() : transform().Position();
}

// IsLocal must stay as it was in Awake, or the stored position is written back in the other space.
void Mover::ResetValues() {
    AnimatorBase::ResetValues();
    if (IsLocal)
        transform().LocalPosition(m_InitialPosition);
    else
        transform().Position(m_InitialPosition);
}

engine::Tween Mover::MakeTween(engine::TweenSystem& i_Tweens) {
    return IsLocal ? i_Tweens.MoveLocal(transform(), FinalPosition, Duration)
                   : i_Tweens.Move(transform(), FinalPosition, Duration);
}

} // namespace CorvaneSDKSlim::Animation
