#pragma once
// The ironSource adapter. This build talks to no ironSource service: its start, debugger and pause
// calls do nothing, so it never reports itself initialised and the ads manager serves nothing
// through it; its parts' service calls (start, load, show, hide, destroy) do nothing and they
// report no ad available. The parts are bound like the MAX parts: the first of each kind on the
// network's object or below it. The app keys are GameSettings' IronSourceAndroidID and
// IronSourceAppleID (IronSourceAppId picks this platform's).
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ads/mediation/IMediationNetwork.h"

namespace CorvaneSDKSlim {

class IronSourceBanner : public engine::Component, public IBanner {
    BT_COMPONENT(IronSourceBanner)
public:
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
    std::string AndroidPlacementId = "banner_android";
    std::string IOSPlacementId = "banner_ios";

    void Initialize() override {}
    // Keeps the request's holder; the service is not asked.
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    void HideBanner() override {}
    void DestroyBanner() override {}
    void SimulateFailedBannerLoad() override {}
};

class IronSourceInterstitial : public engine::Component, public IInterstitial {
    BT_COMPONENT(IronSourceInterstitial)
public:
    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
    std::string AndroidPlacementId = "interstitial_android";
    std::string IOSPlacementId = "interstitial_ios";

    void Initialize() override {}
    bool IsInterstitialAvailable() const override { return false; }
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                          bool i_IsDummyAd) override;
    void LoadInterstitial() override {}
    void SimulateShownSuccessAndClose() override {}
    void SimulateFailedInterstitialLoad() override {}
};

class IronSourceRewardVideo : public engine::Component, public IRewardVideo {
    BT_COMPONENT(IronSourceRewardVideo)
public:
    std::shared_ptr<RewardVideoEvents> m_RewardVideoEventsDummy;

    void Initialize() override {}
    bool IsRewardVideoAvailable() const override { return false; }
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd) override;
    void SimulateShownSuccessAndClose() override {}
    void SimulateFailedRewardVideoLoad() override {}
};

class IronSourceMediation : public engine::Component, public IMediationNetwork {
    BT_COMPONENT(IronSourceMediation)
public:
    engine::Ref<IronSourceBanner> m_IronSourceBanner;
    engine::Ref<IronSourceInterstitial> m_IronSourceInterstitial;
    engine::Ref<IronSourceRewardVideo> m_IronSourceRewardVideo;

    bool IsInit() const override { return m_IsInit; }
    void IsInit(bool value) override { m_IsInit = value; }
    // Keeps the callback for an initialisation that never comes.
    void Init(std::function<void()> i_InitializedCallback) override;
    void SetRefs() override;
    // Inside the engine's editor both formats read as available; this build never runs there.
    bool IsInterstitialAvailable() const override;
    bool IsRewardVideoAvailable() const override;
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_Events, bool i_IsDummyAd) override;
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_Events, bool i_IsDummyAd) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowMediationDebugger() override {}
    void OnApplicationPause(bool) override {}
    IBanner* Banner() override { return m_IronSourceBanner.Get(); }
    IInterstitial* Interstitial() override { return m_IronSourceInterstitial.Get(); }
    IRewardVideo* RewardVideo() override { return m_IronSourceRewardVideo.Get(); }

    void Awake() override { SetRefs(); }

private:
    bool m_IsInit = false;
};

} // namespace CorvaneSDKSlim
