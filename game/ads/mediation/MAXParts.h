#pragma once
// The three format parts of the MAX adapter. Each keeps the holder of the last request and turns
// the service's events into the holder's events on the main thread. Interstitial and rewarded
// loads that fail are retried after 2, 4, 8, 16, 16, ... seconds of real time; a success resets the
// count. Full-screen ads mute the game's audio while they play.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/ads/mediation/FullScreenAudioMute.h"
#include "game/ads/mediation/IMediationNetwork.h"

namespace CorvaneSDKSlim {

class IMediationClient;
class MAXMediation;

// Seconds before retry number `i_Attempt` (1 for the first failure): 2^min(attempt, 4).
double MAXRetryDelay(int i_Attempt);

class MAXBanner : public engine::Component, public IBanner {
    BT_COMPONENT(MAXBanner)
public:
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
    std::string AndroidPlacementId = "banner_android";
    std::string IOSPlacementId = "banner_ios";

    void Initialize() override;
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void SimulateFailedBannerLoad() override;

    void OnBannerAdLoadedEvent(const std::string& i_AdUnit);
    void OnBannerAdLoadFailedEvent(const std::string& i_AdUnit, int i_Code);

    // A banner was asked for and has not loaded yet; one is on screen.
    bool IsBannerLoading() const { return m_IsLoading; }
    bool IsBannerShowing() const { return m_IsShowing; }

private:
    void EnsureHolder();
    // The service's banner events, heard from the first request or the part's start, whichever
    // comes first: the ads manager may ask for the banner before the part has started.
    void Listen();
    bool m_IsListening = false;
    bool m_IsLoading = false;
    bool m_IsShowing = false;
};

class MAXInterstitial : public engine::Component, public IInterstitial {
    BT_COMPONENT(MAXInterstitial)
public:
    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
    int m_RetryAttempt = 0;
    std::string AndroidPlacementId = "interstitial_android";
    std::string IOSPlacementId = "interstitial_ios";
    double m_RetryDelay = 0;

    void Initialize() override;
    bool IsInterstitialAvailable() const override;
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                          bool i_IsDummyAd) override;
    void LoadInterstitial() override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override;

    void OnInterstitialLoadedEvent();
    void OnInterstitialLoadFailedEvent(const std::string& i_AdUnit, int i_Code);
    void OnInterstitialDisplayedEvent();
    void OnInterstitialAdFailedToDisplayEvent(const std::string& i_AdUnit, int i_Code);
    void OnInterstitialHiddenEvent();

private:
    void EnsureHolder();
    FullScreenAudioMute m_Audio;
};

class MAXRewardVideo : public engine::Component, public IRewardVideo {
    BT_COMPONENT(MAXRewardVideo)
public:
    std::shared_ptr<RewardVideoEvents> m_RewardVideoEventsDummy;
    bool m_IsRVSuccess = false;
    int m_RetryAttempt = 0;
    double m_RetryDelay = 0;
    // The close is reported this long (real seconds) after the hidden event, so a reward event that
    // the service sends just after it still counts for this video.
    static constexpr float k_CloseDelay = 0.05f;

    void Initialize() override;
    bool IsRewardVideoAvailable() const override;
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd) override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedRewardVideoLoad() override;
    void LoadRewardVideo();

    void OnRewardedAdLoadedEvent();
    void OnRewardedAdLoadFailedEvent(const std::string& i_AdUnit, int i_Code);
    void OnRewardedAdDisplayedEvent();
    void OnRewardedAdReceivedRewardEvent();
    void OnRewardedAdFailedToDisplayEvent(const std::string& i_AdUnit, int i_Code);
    void OnRewardedAdHiddenEvent();

private:
    void EnsureHolder();
    void ReportClose();
    // ReportClose through the dispatcher, k_CloseDelay from now.
    void CloseLater();
    FullScreenAudioMute m_Audio;
};

} // namespace CorvaneSDKSlim
