#pragma once
// A rewarded-video button: shows a video through the ads manager (optionally after a confirmation
// screen) and, while set up, follows the ads manager's availability: pressable only while a video is
// loaded, and switched off when the device goes offline. The immediate set-up follows availability
// at once; the fade-in set-ups start following when their delay is over.
#include <functional>
#include <string>

#include "game/ui/ExtendedButton_FadeAnim.h"

namespace CorvaneSDKSlim {

class ExtendedButton_RV : public ExtendedButton_FadeAnim {
    BT_COMPONENT(ExtendedButton_RV)
public:
    using RewardVideoCallResultCallback = std::function<void(eRewardVideoCallResult)>;
    using Action = std::function<void()>;
    // Opens the confirmation screen with its accept and cancel actions; false when it cannot. Set by
    // the screen that offers the confirmation; while unset (or failing) the video is asked for
    // directly, so a press is never answered with a screen that did not open.
    using ConfirmationOpener = std::function<bool(Action i_Accept, Action i_Cancel)>;
    static inline ConfirmationOpener OpenRVConfirmationScreen;

    // Immediate: follows availability at once. Any callback may be empty. Ignored while set up.
    void Setup(RewardVideoCallResultCallback i_RewardVideoCallResult = {},
               Action i_CloseWithSuccessCallback = {}, Action i_CloseWithFailCallback = {},
               std::string i_PlacementID = "None",
               InteractivityChangedCallback i_OnInteractivityChanged = {});
    // Fade-in, with the button's OpenConfirmationScreen.
    void Setup(const TweenData& i_TweenData, RewardVideoCallResultCallback i_RewardVideoCallResult = {},
               Action i_CloseWithSuccessCallback = {}, Action i_CloseWithFailCallback = {},
               std::string i_PlacementID = "None",
               InteractivityChangedCallback i_OnInteractivityChanged = {});
    void Setup(const TweenData& i_TweenData, RewardVideoCallResultCallback i_RewardVideoCallResult,
               Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback, std::string i_PlacementID,
               InteractivityChangedCallback i_OnInteractivityChanged, bool i_OpenRVConfirmationScreen);

    // Both follow availability on (true) or stop following it (false); the one-argument form with
    // the reason RV_Availability.
    void SetInteractable(bool i_Value) override;
    void SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason) override;
    void ResetState() override;
    void OnDestroy() override;

    bool IsShowingAd() const { return m_IsShowingAd; }
    bool IsFollowingAvailability() const { return m_IsAutoInteractivityEventSetup; }

    // Set per button in the scene.
    bool DisableButtonAfterAdShown = true;
    bool DisableVisualOnClick = true;
    bool OpenConfirmationScreen = false;

protected:
    void OnEnableImpl() override;
    void OnDisableImpl() override;
    void OnFadeAnimDelayCallback() override;
    virtual void onRewardVideoAvailabilityChange(bool i_Value);

private:
    void setup(bool i_FollowNow, RewardVideoCallResultCallback i_RewardVideoCallResult,
               Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback, std::string i_PlacementID,
               InteractivityChangedCallback i_OnInteractivityChanged, bool i_OpenRVConfirmationScreen);
    void onClick();
    void showRewardVideo();
    void setInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason);
    void setAutoInteractivityEvent(bool i_Value);
    void setAutoInteractivity(bool i_Value, eButtonInteractivityChangeReason i_Reason);
    void onOnlineStatusChanged(bool i_IsConnected);

    bool m_IsShowingAd = false;
    bool m_IsAutoInteractivityEventSetup = false;
    // What the current opening asked for.
    RewardVideoCallResultCallback m_RewardVideoCallResult;
    Action m_CloseWithSuccessCallback;
    Action m_CloseWithFailCallback;
    std::string m_PlacementID = "None";
    bool m_OpenRVConfirmationScreen = false;
};

} // namespace CorvaneSDKSlim
