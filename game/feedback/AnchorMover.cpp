/*
 * Supplies the position tween that the shared animator code starts, stops and resets. Creating the
 * tween and resetting both go through Rect, which records the starting position on first access.
 */
#include "game/feedback/AnchorMover.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneSDKSlim::Animation {

engine::RectTransform* AnchorMover::Rect() {
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect && !m_InitialPosition)
        m_InitialPosition = rect->AnchoredPosition();
    return rect;
}

void AnchorMover::ResetValues() {
    // Stops the tween first, so it cannot move the rectangle after the position is restored.
    AnimatorBase::ResetValues();
    if (engine::RectTransform* rect = Rect())
        rect->AnchoredPosition(*m_InitialPosition);
}

engine::Tween AnchorMover::MakeTween(engine::TweenSystem& i_Tweens) {
    engine::RectTransform* rect = Rect();
    if (!rect)
        return {};
    return i_Tweens.To(
        rect, [rect] { return rect->AnchoredPosition(); },
        [rect](engine::Vec2 v) { rect->AnchoredPosition(v); }, FinalPosition, Duration);
}

} // namespace CorvaneSDKSlim::Animation
