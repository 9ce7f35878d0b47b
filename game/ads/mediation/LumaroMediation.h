#pragma once
// The offline adapter: needs no service and answers at once. It is bound when ads are switched off
// or no network is configured. Its banner raises shown and hidden at once. It has no interstitial
// or rewarded video to show, so it reports neither available: an offer that asked for one would
// otherwise be told the video started and then never hear of it again.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/ads/mediation/IMediationNetwork.h"

namespace CorvaneSDKSlim {

class LumaroBanner : public IBanner {
public:
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
    std::string AndroidPlacementId = "banner_android";
    std::string IOSPlacementId = "banner_ios";
    const std::string& PlatformPlacementIds() const { return AndroidPlacementId; }

    void Initialize() override {}
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    void HideBanner() override;
    void DestroyBanner() override {}
    void SimulateFailedBannerLoad() override {}
};

class LumaroInterstitial : public IInterstitial {
public:
    void Initialize() override {}
    bool IsInterstitialAvailable() const override { return false; }
    void ShowInterstitial(std::shared_ptr<InterstitialEvents>, bool) override {}
    void LoadInterstitial() override {}
    void SimulateShownSuccessAndClose() override {}
    void SimulateFailedInterstitialLoad() override {}
};

class LumaroRewardVideo : public IRewardVideo {
public:
    void Initialize() override {}
    bool IsRewardVideoAvailable() const override { return false; }
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents>, bool) override {}
    void SimulateShownSuccessAndClose() override {}
    void SimulateFailedRewardVideoLoad() override {}
};

class LumaroMediation : public engine::Component, public IMediationNetwork {
    BT_COMPONENT(LumaroMediation)
public:
    LumaroBanner QuillardBanner;
    LumaroInterstitial QuillardInterstitial;
    LumaroRewardVideo QuillardRewardVideo;

    bool IsInit() const override { return m_IsInit; }
    void IsInit(bool value) override { m_IsInit = value; }
    void Init(std::function<void()> i_InitializedCallback) override;
    void SetRefs() override {}
    bool IsInterstitialAvailable() const override { return QuillardInterstitial.IsInterstitialAvailable(); }
    bool IsRewardVideoAvailable() const override { return QuillardRewardVideo.IsRewardVideoAvailable(); }
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override {
        QuillardBanner.ShowBanner(std::move(i_BannerEvents));
    }
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_Events, bool i_IsDummyAd) override {
        QuillardInterstitial.ShowInterstitial(std::move(i_Events), i_IsDummyAd);
    }
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_Events, bool i_IsDummyAd) override {
        QuillardRewardVideo.ShowRewardVideo(std::move(i_Events), i_IsDummyAd);
    }
    void HideBanner() override { QuillardBanner.HideBanner(); }
    void DestroyBanner() override { QuillardBanner.DestroyBanner(); }
    void LoadInterstitial() override { QuillardInterstitial.LoadInterstitial(); }
    void ShowMediationDebugger() override {}
    void OnApplicationPause(bool) override {}
    IBanner* Banner() override { return &QuillardBanner; }
    IInterstitial* Interstitial() override { return &QuillardInterstitial; }
    IRewardVideo* RewardVideo() override { return &QuillardRewardVideo; }

private:
    bool m_IsInit = false;
};

} // namespace CorvaneSDKSlim
