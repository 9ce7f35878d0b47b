/*
 * Connects the app-wide banner, interstitial and rewarded-video holders to the ad log and to
 * analytics. Add subscribes one handler per event and keeps the returned handles in a single
 * static record; Remove takes the same handlers off again with them. When an event is raised, its
 * handler first writes the log line, then, for the outcomes that analytics counts, passes the
 * placement (and the error, if there is one) to the analytics manager. Add and Remove may be
 * called repeatedly and in turn.
 */
#include "game/ads/AdsAppWideListeners.h"

#include <vector>

#include "game/ads/AdsLog.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"

namespace CorvaneSDKSlim::AdsAppWideListeners {
namespace {

// One handle per subscription made in Add. They mean something only while added is true.
struct Handles {
    engine::EventHandle bannerShown, bannerFailed;
    engine::EventHandle interstitialShown, interstitialFailed, interstitialClosed;
    engine::EventHandle rewardOpened, rewardSuccess, rewardClosed, rewardFailed;
    bool added = false;
};

Handles& Current() {
    static Handles handles;
    return handles;
}

// Looked up again at each event instead of once in Add, so the handlers work whether the manager
// is created later or is already gone. Without an instance the event is still logged.
AnalyticsManager* Analytics() {
    return AnalyticsManager::IsInstanceNull() ? nullptr : &AnalyticsManager::Instance();
}

} // namespace

void Add() {
    Handles& h = Current();
    if (h.added)
        return;
    // Set before subscribing, so a second Add returns early. Otherwise each event would be logged
    // and counted twice, and the first set of handles would be overwritten and could no longer be
    // removed.
    h.added = true;
    using Error = const IAdNetworkError&;
    h.bannerShown = AdsManagerBase::BannerEventsGlobal.ShownEvent.Add([](const std::string& p) {
        AdsLog::Shown("banner", p);
        if (AnalyticsManager* a = Analytics())
            a->LogBannerShownSuccess(p);
    });
    h.bannerFailed = AdsManagerBase::BannerEventsGlobal.FailedEvent.Add([](const std::string& p, Error e) {
        AdsLog::ShowFailed("banner", p, e.getCode());
        if (AnalyticsManager* a = Analytics())
            a->LogBannerShownFailed(p, e);
    });
    h.interstitialShown = AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Add([](const std::string& p) {
        AdsLog::Shown("interstitial", p);
        if (AnalyticsManager* a = Analytics())
            a->LogInterstitialShownSuccess(p);
    });
    h.interstitialFailed =
        AdsManagerBase::InterstitialEventsGlobal.ShownFailEvent.Add([](const std::string& p, Error e) {
            AdsLog::ShowFailed("interstitial", p, e.getCode());
            if (AnalyticsManager* a = Analytics())
                a->LogInterstitialShownFailed(p, e);
        });
    // Closing is logged but not sent to analytics. The false has no effect here: AdsLog::Closed
    // looks at it only for the format "rewarded".
    h.interstitialClosed = AdsManagerBase::InterstitialEventsGlobal.CloseEvent.Add(
        [](const std::string& p) { AdsLog::Closed("interstitial", p, false); });
    // An opened rewarded video is logged as shown; analytics hears of it only through the success
    // or fail event.
    h.rewardOpened = AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Add(
        [](const std::string& p) { AdsLog::Shown("rewarded", p); });
    h.rewardSuccess = AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Add([](const std::string& p) {
        AdsLog::Reward(p);
        if (AnalyticsManager* a = Analytics())
            a->LogRewardVideoShownSuccess(p);
    });
    h.rewardClosed = AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Add(
        [](const std::string& p, bool rewarded) { AdsLog::Closed("rewarded", p, rewarded); });
    h.rewardFailed = AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Add([](const std::string& p, Error e) {
        AdsLog::ShowFailed("rewarded", p, e.getCode());
        if (AnalyticsManager* a = Analytics())
            a->LogRewardVideoShownFailed(p, e);
    });
}

void Remove() {
    Handles& h = Current();
    if (!h.added)
        return;
    AdsManagerBase::BannerEventsGlobal.ShownEvent.Remove(h.bannerShown);
    AdsManagerBase::BannerEventsGlobal.FailedEvent.Remove(h.bannerFailed);
    AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Remove(h.interstitialShown);
    AdsManagerBase::InterstitialEventsGlobal.ShownFailEvent.Remove(h.interstitialFailed);
    AdsManagerBase::InterstitialEventsGlobal.CloseEvent.Remove(h.interstitialClosed);
    AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Remove(h.rewardOpened);
    AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Remove(h.rewardSuccess);
    AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Remove(h.rewardClosed);
    AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Remove(h.rewardFailed);
    // Clears the used handles and sets added back to false, which lets a later Add subscribe
    // afresh.
    h = {};
}

} // namespace CorvaneSDKSlim::AdsAppWideListeners
