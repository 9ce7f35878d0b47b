/*
 * Decides from remote values read at the moment of use and from three fields kept in memory: a
 * countdown for each level outcome and one pending flag. TryShowInterstitial applies the general
 * gates first; a time-based request then depends on the cool-down alone, while a level event
 * either settles the debt through TryShowPending or moves its countdown. A countdown below 0 is
 * unarmed, and its getter refills it from the remote value. Shows and loads go through m_Ads,
 * which is borrowed and must outlive the handler.
 */
#include "game/ads/InterstitialHandler.h"

#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/PlayerLevel.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

FirebaseRemoteConfig& PolicyRemote() {
    return RemoteSettingsManager::Instance().FirebaseRemoteConfig;
}

} // namespace

// The level the player sees, the one analytics reports: the minimum level counts in it.
int InterstitialHandler::CurrentLevel() const {
    return PlayerLevel();
}

int InterstitialHandler::InterstitialLevelFailedCounter() {
    // The remote value is read only when arming, so a change made during a countdown takes effect
    // from the next one.
    if (m_InterstitialLevelFailedCounter < 0)
        m_InterstitialLevelFailedCounter = PolicyRemote().InterstitialLevelFailedCounter.Value();
    return m_InterstitialLevelFailedCounter;
}

int InterstitialHandler::InterstitialLevelCompleteCounter() {
    if (m_InterstitialLevelCompleteCounter < 0)
        m_InterstitialLevelCompleteCounter = PolicyRemote().InterstitialLevelCompleteCounter.Value();
    return m_InterstitialLevelCompleteCounter;
}

bool InterstitialHandler::IsInterstitialRemotelyEnabled() const {
    return PolicyRemote().IsInterstitialEnabled.Value();
}

bool InterstitialHandler::IsInterstitialRemoteLevelFailedCounterPositive() const {
    return PolicyRemote().InterstitialLevelFailedCounter.Value() > 0;
}

bool InterstitialHandler::IsInterstitialRemoteLevelCompletedCounterPositive() const {
    return PolicyRemote().InterstitialLevelCompleteCounter.Value() > 0;
}

int InterstitialHandler::InterstitialCoolDownCounter() const {
    return StorageManager::Instance().InterstitialCoolDownCounter;
}

int InterstitialHandler::InterstitialCoolDown() const {
    return PolicyRemote().InterstitialCoolDown.Value();
}

int InterstitialHandler::InterstitialMinLevel() const {
    return PolicyRemote().InterstitialMinLevel.Value();
}

bool InterstitialHandler::IsInterstitialRemoteCounterPositive(InterstitialType i_Type) const {
    switch (i_Type) {
    case InterstitialType::LevelFailed:
        return IsInterstitialRemoteLevelFailedCounterPositive();
    case InterstitialType::LevelCompleted:
        return IsInterstitialRemoteLevelCompletedCounterPositive();
    case InterstitialType::TimeBased:
        break;
    }
    return false;
}

int InterstitialHandler::GetInterstitialCounter(InterstitialType i_Type) {
    switch (i_Type) {
    case InterstitialType::LevelFailed:
        return InterstitialLevelFailedCounter();
    case InterstitialType::LevelCompleted:
        return InterstitialLevelCompleteCounter();
    case InterstitialType::TimeBased:
        break;
    }
    return 0;
}

// Reading through the getter arms the counter before the subtraction: with a remote value of 3, an
// unarmed -1 becomes 3 and is stored as 2.
void InterstitialHandler::DecreaseInterstitialCounter(InterstitialType i_Type) {
    if (i_Type != InterstitialType::TimeBased)
        SetInterstitialCounter(i_Type, GetInterstitialCounter(i_Type) - 1);
}

void InterstitialHandler::SetInterstitialCounter(InterstitialType i_Type, int i_Value) {
    if (i_Type == InterstitialType::LevelFailed)
        m_InterstitialLevelFailedCounter = i_Value;
    else if (i_Type == InterstitialType::LevelCompleted)
        m_InterstitialLevelCompleteCounter = i_Value;
}

void InterstitialHandler::TryShowInterstitial(InterstitialType i_InterstitialType) {
    // These gates come before the pending check, so an owed interstitial also waits while the
    // remote switch is off or the level is too low.
    if (!IsInterstitialRemotelyEnabled() || CurrentLevel() < InterstitialMinLevel())
        return;
    if (i_InterstitialType == InterstitialType::TimeBased) {
        // Whether one is loaded is the manager's concern: it loads one instead.
        if (IsInterstitialCoolDownSatisfied())
            m_Ads->ShowPolicyInterstitial();
        return;
    }
    // One flag serves both level types: a debt left by a won level can be paid at a lost one. A
    // time-based show leaves it standing.
    if (m_IsInterstitialPendingToShow) {
        TryShowPending();
        return;
    }
    // A remote counter of 0 (the default) or less switches this type off.
    if (!IsInterstitialRemoteCounterPositive(i_InterstitialType))
        return;
    DecreaseInterstitialCounter(i_InterstitialType);
    // With a remote value of 3 the counter reads 2, 1, then 0, and only the third event gets past
    // this line.
    if (GetInterstitialCounter(i_InterstitialType) != 0)
        return;
    if (IsInterstitialCoolDownSatisfied()) {
        if (m_Ads->IsInterstitialLoaded()) {
            m_Ads->ShowPolicyInterstitial();
            SetInterstitialCounter(i_InterstitialType, -1);
        } else {
            m_IsInterstitialPendingToShow = true;
            m_Ads->RequestInterstitialLoad();
        }
        return;
    }
    SetInterstitialCounter(i_InterstitialType, -1);
    m_IsInterstitialPendingToShow = true;
}

void InterstitialHandler::TryShowPending() {
    if (!m_IsInterstitialPendingToShow)
        return;
    // Tested before the cool-down, so that a load is requested while the cool-down still runs and
    // an ad can be ready when it ends.
    if (!m_Ads->IsInterstitialLoaded()) {
        m_Ads->RequestInterstitialLoad();
        return;
    }
    if (IsInterstitialCoolDownSatisfied()) {
        m_Ads->ShowPolicyInterstitial();
        m_IsInterstitialPendingToShow = false;
    }
}

} // namespace CorvaneSDKSlim
