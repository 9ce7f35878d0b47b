/*
 * Defines the abstract boundary between the ads manager and a mediation adapter. The network is
 * started with Init, takes show, hide and load requests directly, and also hands out its banner,
 * interstitial and rewarded-video parts. Each show call passes in an events object for that ad,
 * while the network's own two events serve any number of listeners.
 */
#pragma once
// What the ads manager binds to: one mediation network adapter with a part per ad format.
#include <functional>
#include <memory>

#include "engine/events/Event.h"

namespace CorvaneSDKSlim {

// Forward declarations are enough here because the interfaces only pass shared_ptr to these types;
// code that creates or uses the objects needs the full definitions.
class BannerEvents;
class InterstitialEvents;
class RewardVideoEvents;

class IBanner {
public:
    virtual ~IBanner() = default;
    virtual void Initialize() = 0;
    virtual void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void SimulateFailedBannerLoad() = 0;
    // Does nothing by default, so a banner overrides it only if it must react to a pause.
    virtual void OnApplicationPause(bool /*i_Pause*/) {}
};

class IInterstitial {
public:
    virtual ~IInterstitial() = default;
    virtual void Initialize() = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    // The shared_ptr lets an implementation keep the events object alive after this call returns,
    // since an ad's outcome comes later.
    virtual void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                  bool i_IsDummyAd) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedInterstitialLoad() = 0;
};

class IRewardVideo {
public:
    virtual ~IRewardVideo() = default;
    virtual void Initialize() = 0;
    virtual bool IsRewardVideoAvailable() const = 0;
    virtual void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                                 bool i_IsDummyAd) = 0;
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedRewardVideoLoad() = 0;
};

class IMediationNetwork {
public:
    virtual ~IMediationNetwork() = default;

    virtual bool IsInit() const = 0;
    // Setter that shares its name with the getter. A class that overrides just one of the two
    // hides the other when called through its own type.
    virtual void IsInit(bool value) = 0;
    // Starts the network; the callback runs once it is initialised.
    virtual void Init(std::function<void()> i_InitializedCallback) = 0;
    virtual void SetRefs() = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsRewardVideoAvailable() const = 0;
    virtual void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) = 0;
    virtual void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                  bool i_IsDummyAd) = 0;
    virtual void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                                 bool i_IsDummyAd) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void OnApplicationPause(bool i_Pause) = 0;

    // Raised every time an interstitial finishes loading.
    engine::Event<> OnInterstitialAdReadyEvent;
    engine::Event<> OnInitializedCallback;

    // These return plain pointers, so the type itself passes no ownership to the caller.
    virtual IBanner* Banner() = 0;
    virtual IInterstitial* Interstitial() = 0;
    virtual IRewardVideo* RewardVideo() = 0;
};

} // namespace CorvaneSDKSlim
