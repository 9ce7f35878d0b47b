/*
 * Delays when a button can be pressed and fades it in from the same moment. Setup hides the button
 * and starts two tweens with separate ids, a delayed call that enables it and a fade of its canvas
 * group. ResetState ends both before the base class resets the rest.
 */
#include "game/ui/ExtendedButton_FadeAnim.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroupFade.h"

namespace CorvaneSDKSlim {

std::string ExtendedButton_FadeAnim::FadeDelayID() const {
    return std::to_string(gameObject().InstanceId());
}

std::string ExtendedButton_FadeAnim::FadeAnimID() const {
    const std::string id = FadeDelayID();
    return id + id;
}

void ExtendedButton_FadeAnim::Setup(const TweenData& i_TweenData, ClickAction i_OnClick,
                                    PointerCallback i_OnDownEvent, PointerCallback i_OnUpEvent,
                                    PointerCallback i_OnBeginDragEvent, PointerCallback i_OnDragEvent,
                                    PointerCallback i_OnEndDragEvent,
                                    InteractivityChangedCallback i_OnInteractivityChanged) {
    // BeginSetup is used instead of the base Setup, which would make the button pressable at once.
    if (BeginSetup(std::move(i_OnClick), std::move(i_OnDownEvent), std::move(i_OnUpEvent),
                   std::move(i_OnBeginDragEvent), std::move(i_OnDragEvent), std::move(i_OnEndDragEvent),
                   std::move(i_OnInteractivityChanged)))
        SetupFadeIn(i_TweenData);
}

void ExtendedButton_FadeAnim::SetupFadeIn(const TweenData& i_TweenData) {
    // Only the engine flag: the look and the interactivity handlers wait for the delay.
    Interactable(false);
    SetGraphicsVisibility(false);
    if (engine::TweenSystem* tweens = Tweens()) {
        // Removes an earlier delay under this id, so it can't enable the button too soon.
        tweens->Kill(FadeDelayID());
        tweens->DelayedCall(i_TweenData.Delay, [this] { OnFadeAnimDelayCallback(); })
            .SetId(FadeDelayID())
            .SetTarget(*this)
            .SetIgnoreTimeScale(true);
    }
    FadeButton(true, i_TweenData);
}

void ExtendedButton_FadeAnim::OnFadeAnimDelayCallback() {
    // SetupFadeIn cleared the engine flag, so this normally counts as a change: the normal look is
    // applied and the interactivity handlers are told.
    SetInteractable(true);
}

void ExtendedButton_FadeAnim::FadeButton(bool i_Enable, const TweenData& i_TweenData,
                                         std::function<void()> i_OnComplete) {
    engine::TweenSystem* tweens = Tweens();
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (!tweens)
        return;
    // The old fade is stopped even when there is no canvas group to start a new one on;
    // i_OnComplete is then not called.
    tweens->Kill(FadeAnimID());
    if (!group)
        return;
    // With a Delay of 2 and a Duration of 0.5 at normal game speed, the fade runs from second 2 to
    // 2.5.
    engine::Tween fade = engine::FadeAlpha(*tweens, *group, i_Enable ? 1.0f : 0.0f, i_TweenData.Duration);
    fade.SetDelay(i_TweenData.Delay).SetId(FadeAnimID());
    if (i_TweenData.Ease)
        fade.SetEase(*i_TweenData.Ease);
    if (i_OnComplete)
        fade.OnComplete(std::move(i_OnComplete));
}

void ExtendedButton_FadeAnim::ResetState() {
    if (engine::TweenSystem* tweens = Tweens()) {
        // The delay is killed and not completed, as its action would make the button pressable
        // during a reset.
        tweens->Kill(FadeDelayID());
        tweens->Complete(FadeAnimID());
    }
    ExtendedButton::ResetState();
}

} // namespace CorvaneSDKSlim
