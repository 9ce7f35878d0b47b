/*
 * Plays a rewarded video when its button is pressed and keeps the button pressable only while that
 * makes sense. The Setup overloads lead to setup, which stores the caller's callbacks and hooks
 * the click. A click runs onClick, which may open a confirmation first, and then showRewardVideo,
 * whose two closures run when the video closes. Availability events, loss of connection and the
 * outcome of a video reach the button's state through the private setInteractable. The
 * availability subscription is separate from being enabled: it starts and ends through
 * setAutoInteractivityEvent.
 */
#include "game/ui/ExtendedButton_RV.h"

#include "engine/net/Connectivity.h"
#include "game/ads/AdsManager.h"

namespace CorvaneSDKSlim {

void ExtendedButton_RV::Setup(RewardVideoCallResultCallback i_RewardVideoCallResult,
                              Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback,
                              std::string i_PlacementID,
                              InteractivityChangedCallback i_OnInteractivityChanged) {
    // A repeated call returns here, so the callbacks and placement of the first set-up stay in
    // force and no second click handler is added.
    if (m_IsSetup())
        return;
    setup(true, std::move(i_RewardVideoCallResult), std::move(i_CloseWithSuccessCallback),
          std::move(i_CloseWithFailCallback), std::move(i_PlacementID), std::move(i_OnInteractivityChanged),
          OpenConfirmationScreen);
}

void ExtendedButton_RV::Setup(const TweenData& i_TweenData,
                              RewardVideoCallResultCallback i_RewardVideoCallResult,
                              Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback,
                              std::string i_PlacementID,
                              InteractivityChangedCallback i_OnInteractivityChanged) {
    Setup(i_TweenData, std::move(i_RewardVideoCallResult), std::move(i_CloseWithSuccessCallback),
          std::move(i_CloseWithFailCallback), std::move(i_PlacementID), std::move(i_OnInteractivityChanged),
          OpenConfirmationScreen);
}

void ExtendedButton_RV::Setup(const TweenData& i_TweenData,
                              RewardVideoCallResultCallback i_RewardVideoCallResult,
                              Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback,
                              std::string i_PlacementID,
                              InteractivityChangedCallback i_OnInteractivityChanged,
                              bool i_OpenRVConfirmationScreen) {
    // Checked before the base set-up as well, so a repeated call does not hand new tween data to a
    // fade that is already set up.
    if (m_IsSetup())
        return;
    ExtendedButton_FadeAnim::Setup(i_TweenData);
    // With false the button does not follow availability yet; OnFadeAnimDelayCallback starts that
    // later.
    setup(false, std::move(i_RewardVideoCallResult), std::move(i_CloseWithSuccessCallback),
          std::move(i_CloseWithFailCallback), std::move(i_PlacementID), std::move(i_OnInteractivityChanged),
          i_OpenRVConfirmationScreen);
}

void ExtendedButton_RV::setup(bool i_FollowNow, RewardVideoCallResultCallback i_RewardVideoCallResult,
                              Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback,
                              std::string i_PlacementID,
                              InteractivityChangedCallback i_OnInteractivityChanged,
                              bool i_OpenRVConfirmationScreen) {
    m_IsSetup(true); // runs the first-time set-up
    m_IsShowingAd = false;
    m_RewardVideoCallResult = std::move(i_RewardVideoCallResult);
    m_CloseWithSuccessCallback = std::move(i_CloseWithSuccessCallback);
    m_CloseWithFailCallback = std::move(i_CloseWithFailCallback);
    m_PlacementID = std::move(i_PlacementID);
    m_OpenRVConfirmationScreen = i_OpenRVConfirmationScreen;
    // Availability is applied before the caller's handler is added below, so that handler is not
    // yet registered for this first change.
    if (i_FollowNow)
        setAutoInteractivity(true, eButtonInteractivityChangeReason::RV_Availability);
    OnClick.Add([this] { onClick(); });
    if (i_OnInteractivityChanged)
        OnInteractivityChanged.Add(std::move(i_OnInteractivityChanged));
}

void ExtendedButton_RV::onClick() {
    // Both are needed: this button asked for a confirmation, and some screen has supplied the
    // opener.
    if (m_OpenRVConfirmationScreen && OpenRVConfirmationScreen) {
        // The confirmation can stay open longer than the button lives, so accepting goes through a
        // reference that is checked at that moment.
        engine::Ref<ExtendedButton_RV> self(this);
        Action accept = [self] {
            if (ExtendedButton_RV* button = self.Get())
                button->showRewardVideo();
        };
        // Cancelling is the caller's failure, and leaves the button as it is.
        if (OpenRVConfirmationScreen(std::move(accept), m_CloseWithFailCallback)) {
            // On this path the result callback can run twice for one press: now with
            // OpenedRVConfirmationScreen, and after accepting with whatever ShowRewardVideo
            // returned.
            if (m_RewardVideoCallResult)
                m_RewardVideoCallResult(eRewardVideoCallResult::OpenedRVConfirmationScreen);
            return;
        }
    }
    showRewardVideo();
}

void ExtendedButton_RV::showRewardVideo() {
    // The video outlives nothing it should not: the caller's actions run even if this button is gone
    // by the time the video closes (the reward was earned); only the button's own update is skipped.
    engine::Ref<ExtendedButton_RV> self(this);
    Action success = [self, callback = m_CloseWithSuccessCallback] {
        // Cleared before the caller's action, so IsShowingAd() is already false when that action
        // asks.
        if (ExtendedButton_RV* button = self.Get())
            button->m_IsShowingAd = false;
        if (callback)
            callback();
        // The reference is read again because the caller's action may have destroyed the button.
        if (ExtendedButton_RV* button = self.Get(); button && button->DisableButtonAfterAdShown) {
            // Unsubscribing comes with switching off: otherwise the next availability event would
            // make the button pressable again. It now stays off until something calls
            // SetInteractable(true) or otherwise restarts following.
            button->setAutoInteractivityEvent(false);
            button->setInteractable(false, eButtonInteractivityChangeReason::Manual);
        }
    };
    Action fail = [self, callback = m_CloseWithFailCallback] {
        if (ExtendedButton_RV* button = self.Get())
            button->m_IsShowingAd = false;
        if (callback)
            callback();
        // After a failure the player may try again at once, provided another video is loaded; if
        // none is, the button waits for an availability event.
        if (ExtendedButton_RV* button = self.Get())
            button->setInteractable(AdsManager::Instance().IsRewardVideoLoaded(),
                                    eButtonInteractivityChangeReason::RV_Availability);
    };
    const eRewardVideoCallResult result =
        AdsManager::Instance().ShowRewardVideo(std::move(success), std::move(fail), m_PlacementID);
    // Set before the result callback, which may ask IsShowingAd(), and before setInteractable
    // below, which reads the flag to choose the button's look.
    m_IsShowingAd = result == eRewardVideoCallResult::Success;
    if (m_RewardVideoCallResult)
        m_RewardVideoCallResult(result);
    // Switched off whatever the result was, so a second press does not ask for another video. The
    // subscription is kept, so an availability event can switch the button on again.
    setInteractable(false, eButtonInteractivityChangeReason::Manual);
}

// The base version is named explicitly. A plain virtual call would reach this class's override,
// which goes through setAutoInteractivity back to here and would never end.
void ExtendedButton_RV::setInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason) {
    ExtendedButton::SetInteractable(i_Value, i_Reason);
    // With DisableVisualOnClick off, a button disabled by a press or during a video keeps its
    // normal look. Example: a press disables it with the reason Manual and the look returns to
    // Normal, while running out of videos with no video showing leaves the look the base chose.
    if (!DisableVisualOnClick && (i_Reason == eButtonInteractivityChangeReason::Manual || m_IsShowingAd))
        SetAssetsState(eButtonState::Normal);
}

void ExtendedButton_RV::setAutoInteractivityEvent(bool i_Value) {
    // The flag keeps the button on the class-wide list at most once and makes repeated calls
    // harmless, so ResetState and OnDestroy can both unsubscribe without checking.
    if (m_IsAutoInteractivityEventSetup == i_Value)
        return;
    if (i_Value)
        AdsManager::OnRewardVideoAvailabilityChange.Add(this,
                                                        &ExtendedButton_RV::onRewardVideoAvailabilityChange);
    else
        AdsManager::OnRewardVideoAvailabilityChange.Remove(
            this, &ExtendedButton_RV::onRewardVideoAvailabilityChange);
    m_IsAutoInteractivityEventSetup = i_Value;
}

void ExtendedButton_RV::setAutoInteractivity(bool i_Value, eButtonInteractivityChangeReason i_Reason) {
    setAutoInteractivityEvent(i_Value);
    // True means pressable when possible: with no video loaded the button is subscribed but stays
    // off until the event reports one. False switches it off without asking the ads manager.
    setInteractable(i_Value && AdsManager::Instance().IsRewardVideoLoaded(), i_Reason);
}

void ExtendedButton_RV::SetInteractable(bool i_Value) {
    setAutoInteractivity(i_Value, eButtonInteractivityChangeReason::RV_Availability);
}

void ExtendedButton_RV::SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason) {
    setAutoInteractivity(i_Value, i_Reason);
}

void ExtendedButton_RV::onRewardVideoAvailabilityChange(bool i_Value) {
    // Uses the private setter, so handling the event changes only the state and leaves the
    // subscription alone.
    setInteractable(i_Value, eButtonInteractivityChangeReason::RV_Availability);
}

void ExtendedButton_RV::OnFadeAnimDelayCallback() {
    setAutoInteractivity(true, eButtonInteractivityChangeReason::RV_Availability);
}

void ExtendedButton_RV::ResetState() {
    // Following stops here and resumes only through a later setAutoInteractivity(true), so events
    // in between cannot change a button that has been reset.
    setAutoInteractivityEvent(false);
    ExtendedButton_FadeAnim::ResetState();
}

void ExtendedButton_RV::OnEnableImpl() {
    // Unlike availability, the connection is watched just while the button is enabled.
    engine::Connectivity::OnlineStatusChanged.Add(this, &ExtendedButton_RV::onOnlineStatusChanged);
}

void ExtendedButton_RV::OnDisableImpl() {
    engine::Connectivity::OnlineStatusChanged.Remove(this, &ExtendedButton_RV::onOnlineStatusChanged);
}

void ExtendedButton_RV::OnDestroy() {
    // A button kept following availability while disabled (ResetOnDisable off) must not stay on the
    // class-wide list once it is gone.
    setAutoInteractivityEvent(false);
}

void ExtendedButton_RV::onOnlineStatusChanged(bool i_IsConnected) {
    // Only losing the connection acts. Coming back online changes nothing here; the button waits
    // for an availability event.
    if (!i_IsConnected)
        setInteractable(false, eButtonInteractivityChangeReason::RV_Availability);
}

} // namespace CorvaneSDKSlim
