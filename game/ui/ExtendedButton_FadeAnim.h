#pragma once
// A button that fades in and becomes pressable only once its delay is over (the "no thanks"
// buttons). The delay runs on real time, so a paused or sped-up game does not change when the button
// can be pressed; the fade runs on the tweening default (scaled) time and starts at the same moment.
#include <functional>
#include <string>

#include "game/config/TweenData.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {

class ExtendedButton_FadeAnim : public ExtendedButton {
    BT_COMPONENT(ExtendedButton_FadeAnim)
public:
    using ExtendedButton::Setup;
    // Invisible and unpressable now; pressable after i_TweenData.Delay real seconds, while it fades in
    // over i_TweenData.Duration. Ignored while the button is set up.
    void Setup(const TweenData& i_TweenData, ClickAction i_OnClick = {}, PointerCallback i_OnDownEvent = {},
               PointerCallback i_OnUpEvent = {}, PointerCallback i_OnBeginDragEvent = {},
               PointerCallback i_OnDragEvent = {}, PointerCallback i_OnEndDragEvent = {},
               InteractivityChangedCallback i_OnInteractivityChanged = {});
    // Fades the canvas group to 1 (or 0) after the data's delay, replacing a fade still running.
    virtual void FadeButton(bool i_Enable, const TweenData& i_TweenData,
                            std::function<void()> i_OnComplete = {});
    // Ends a pending delay (its action dropped) and a running fade (jumping to its end), then resets.
    void ResetState() override;

    // The ids of the two tweens: the object's instance number in decimal, and that text twice.
    std::string FadeDelayID() const;
    std::string FadeAnimID() const;

protected:
    // When the delay is over: the button becomes pressable.
    virtual void OnFadeAnimDelayCallback();
    // The fade-in set-up shared with the rewarded-video button.
    void SetupFadeIn(const TweenData& i_TweenData);
};

} // namespace CorvaneSDKSlim
