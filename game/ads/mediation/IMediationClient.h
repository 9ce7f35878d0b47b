#pragma once
// The ad-mediation service as the MAX adapter sees it: initialisation, consent, per-format load,
// ready query and show, the banner, and the service's events. A service may deliver its events on
// a thread of its own; each event carries the frame-clock time (unscaled seconds) it is due, which
// a handler passes on to the main-thread dispatcher so that it runs at that frame.
#include <functional>
#include <string>

#include "game/config/AdsSandboxSettings.h"

namespace CorvaneSDKSlim {

enum class eBannerPosition : int { BottomCenter = 0, TopCenter = 1 };

// The service's events. The adapter sets them before it calls the operation that can raise them;
// the client may call them on any thread.
struct MediationClientEvents {
    std::function<void(eConsentDialogState i_State, double i_Due)> SdkInitialized;
    std::function<void(const std::string& i_AdUnit, double i_Due)> InterstitialLoaded;
    std::function<void(const std::string& i_AdUnit, int i_Code, double i_Due)> InterstitialLoadFailed;
    std::function<void(const std::string& i_AdUnit, double i_Due)> InterstitialDisplayed;
    std::function<void(const std::string& i_AdUnit, int i_Code, double i_Due)> InterstitialDisplayFailed;
    std::function<void(const std::string& i_AdUnit, double i_Due)> InterstitialHidden;
    std::function<void(const std::string& i_AdUnit, double i_Due)> BannerLoaded;
    std::function<void(const std::string& i_AdUnit, int i_Code, double i_Due)> BannerLoadFailed;
    std::function<void(const std::string& i_AdUnit, double i_Due)> RewardedLoaded;
    std::function<void(const std::string& i_AdUnit, int i_Code, double i_Due)> RewardedLoadFailed;
    std::function<void(const std::string& i_AdUnit, double i_Due)> RewardedDisplayed;
    std::function<void(const std::string& i_AdUnit, double i_Due)> RewardedClicked;
    std::function<void(const std::string& i_AdUnit, int i_Code, double i_Due)> RewardedDisplayFailed;
    std::function<void(const std::string& i_AdUnit, double i_Due)> RewardedHidden;
    std::function<void(const std::string& i_AdUnit, const std::string& i_Label, int i_Amount, double i_Due)>
        RewardedRewardReceived;
};

class IMediationClient {
public:
    virtual ~IMediationClient() = default;

    // Replaces the whole set of event handlers (main thread).
    virtual void SetEvents(MediationClientEvents i_Events) = 0;

    virtual void SetSdkKey(const std::string& i_Key) = 0;
    virtual void InitializeSdk() = 0;
    virtual void SetHasUserConsent(bool i_HasConsent) = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void LoadInterstitial(const std::string& i_AdUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& i_AdUnit) const = 0;
    virtual void ShowInterstitial(const std::string& i_AdUnit, const std::string& i_Placement) = 0;

    virtual void LoadRewardedAd(const std::string& i_AdUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& i_AdUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& i_AdUnit, const std::string& i_Placement) = 0;

    virtual void CreateBanner(const std::string& i_AdUnit, eBannerPosition i_Position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& i_AdUnit, unsigned i_Rgba) = 0;
    virtual void SetBannerPlacement(const std::string& i_AdUnit, const std::string& i_Placement) = 0;
    virtual void ShowBanner(const std::string& i_AdUnit) = 0;
    virtual void HideBanner(const std::string& i_AdUnit) = 0;
    virtual void DestroyBanner(const std::string& i_AdUnit) = 0;

    // Forwarded pause state of the application.
    virtual void OnApplicationPause(bool /*i_Pause*/) {}
};

} // namespace CorvaneSDKSlim
