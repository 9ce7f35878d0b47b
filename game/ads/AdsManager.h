#pragma once
// The game's one entry point to advertising: the banner, interstitials between levels and rewarded
// videos asked for in exchange for a reward. The manager binds one mediation network adapter and
// adds around it the start-up order (after the remote configuration or its timeout), the remote
// on/off switches of every request, the callback holders that reach the caller and the app-wide
// listeners, a two-second poll of rewarded-video availability, the interstitial decision at each
// level load, the cool-downs after ads and the counts of watched ads. It runs on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "game/ads/AdsEvents.h"
#include "game/ads/InterstitialHandler.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class AdsInterstitialPreview;
class AdsManager;
class IMediationNetwork;

class AdsManagerBase : public Singleton<AdsManager>, private IInterstitialShower {
public:
    AdsManagerBase();
    ~AdsManagerBase() override;

    // Settings (scene).
    // Honoured only inside the engine's editor, which this build never runs in.
    bool AdsAlwaysAvailableInEditor = false;
    bool AutoShowBanner = true;
    float BannerDelayStart = 1.0f;
    int RemoteConfigTimeoutSeconds = 3;
    bool ShowInterstitialPreview = true;

    // Run-time state.
    bool IsInit = false;
    class InterstitialHandler InterstitialHandler {
        *this
    };
    bool m_WasDebugKeyPressed = false;

    // App-wide listeners, and the class-wide events.
    static inline BannerEvents BannerEventsGlobal;
    static inline InterstitialEvents InterstitialEventsGlobal;
    static inline RewardVideoEvents RewardVideoEventsGlobal;
    static inline engine::Event<> OnAdsMediationInitialized;
    // Raised when the banner is shown or hidden (panels that keep clear of it listen).
    static inline engine::Event<> OnBannerShown;
    static inline engine::Event<> OnBannerHidden;
    // Raised with the new availability whenever the poll finds a change.
    static inline engine::Event<bool> OnRewardVideoAvailabilityChange;
    static constexpr float k_RVAvailabilityCounterCheckerTimer = 2.0f;

    // The adapter; bound at start-up to the first one under the manager unless set before.
    IMediationNetwork* MediationNetwork() const;
    void MediationNetwork(IMediationNetwork* i_Network);
    // The countdown shown before a real interstitial while ShowInterstitialPreview is on; bound at
    // start-up to the first one in the scene unless set before. Without one the ad shows at once.
    CorvaneSDKSlim::AdsInterstitialPreview* AdsInterstitialPreview() const {
        return m_InterstitialPreview.Get();
    }
    void AdsInterstitialPreview(CorvaneSDKSlim::AdsInterstitialPreview* i_Preview);

    // Level hooks of the game flow.
    virtual void LevelLoaded();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void TryShowInterstitial(bool i_IsLevelCompleted);
    virtual void ShowInterstitialOnLaunch();

    // Rewarded video. If the result is Success, exactly one of the two actions runs later, when the
    // video closes: the success action if the reward was earned before, the fail action otherwise.
    virtual eRewardVideoCallResult ShowRewardVideo(std::function<void()> i_CloseWithSuccessCallback,
                                                   std::function<void()> i_CloseWithFailCallback,
                                                   std::string_view i_PlacementName);
    eRewardVideoCallResult ShowRewardVideo(RewardVideoEvents::RewardVideoSuccess i_SuccessCallback,
                                           const std::string& i_PlacementName,
                                           RewardVideoEvents::RewardVideoOpen i_OpenCallback,
                                           RewardVideoEvents::RewardVideoClose i_CloseCallback,
                                           RewardVideoEvents::RewardVideoFail i_FailCallback);
    void ShowInterstitial(InterstitialEvents::InterstitialShown i_InterstitialShown,
                          const std::string& i_PlacementId,
                          InterstitialEvents::InterstitialOpen i_InterstitialOpen,
                          InterstitialEvents::InterstitialClose i_InterstitialClose,
                          InterstitialEvents::InterstitialShownFail i_InterstitialShownFail);
    void ShowBanner(BannerEvents::BannerShown i_ShownCallback, const std::string& i_PlacementId,
                    BannerEvents::BannerHidden i_HiddenCallback, BannerEvents::BannerFailed i_FailedCallback,
                    BannerEvents::BannerDestroyed i_DestroyedCallback);
    void HideBanner();
    void DestroyBanner();
    void LoadInterstitial();

    virtual bool IsRewardVideoLoaded() const;
    bool IsInterstitialLoaded() const override;
    bool IsAdsMediationRemotelyEnabled() const;
    bool IsBannerRemotelyEnabled() const;
    bool IsInterstitialRemotelyEnabled() const;
    bool IsRewardVideoRemotelyEnabled() const;
    // True between a banner-shown and a banner-hidden event.
    bool IsBannerVisible() const { return m_IsBannerVisible; }
    // A full-screen ad covers the game: a rewarded video from its request until it closes or
    // fails, an interstitial from its countdown or its opening until it closes or fails. No other
    // full-screen ad is shown meanwhile, and screens that close by themselves wait for it.
    virtual bool IsFullScreenAdOpen() const {
        return m_IsRewardVideoOpen || m_IsInterstitialOpen || IsInterstitialPreviewing();
    }

    // The interstitial a platform purchase may bring (time-based), and the level-completed one.
    void ShowInterstitialTimedBased_Debug();
    void ShowInterstitialNormal_Debug();

    // Debug operations.
    void ShowRewardVideo_Debug();
    void InvokeInterstitialShown();
    void InvokeBannerShown();
    void InvokeBannerHidden();
    void InvokeDestroyBanner();
    void ShowMediationDebugPanel();
    void SetShortcutKeyPress() { m_WasDebugKeyPressed = true; }

    void Update() override;
    void OnApplicationPause(bool i_Paused) override;
    void OnDestroy() override;

protected:
    void OnAwakeEvent() override;

private:
    void ShowPolicyInterstitial() override;
    void RequestInterstitialLoad() override { LoadInterstitial(); }
    void ShowPreviewedInterstitial();
    // The countdown before an interstitial runs (a preview taken away stops counting).
    bool IsInterstitialPreviewing() const;
    void OnFirebaseRemotConfigUpdated(bool i_Result);
    void RemoteConfigTimeout();
    void InitMediation();
    void onAdsMediationInitialized();
    void DelayedStart();
    void onBannerShown(const std::string& i_Placement);
    void onBannerHidden(const std::string& i_Placement);
    void onInterstitialShown(const std::string& i_Placement);
    void onRewardVideoClosed(const std::string& i_Placement, bool i_IsRVSuccess);
    void onRewardVideoRewarded();
    void onRewardVideoEnded();
    void onInterstitialOpened();
    void onInterstitialEnded();
    void onRewardVideoAvailabilityChange(bool /*i_Available*/) {}
    void Unsubscribe();

    std::shared_ptr<BannerEvents> m_BannerEventsDummy = std::make_shared<BannerEvents>();
    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy = std::make_shared<InterstitialEvents>();
    std::shared_ptr<RewardVideoEvents> m_RewardVideoCallbacksDummy = std::make_shared<RewardVideoEvents>();

    // The adapter component, and its ad interface.
    engine::Ref<engine::Component> m_NetworkComponent;
    IMediationNetwork* m_Network = nullptr;
    engine::Ref<CorvaneSDKSlim::AdsInterstitialPreview> m_InterstitialPreview;

    bool m_IsBannerVisible = false;
    float m_RVAvailabilityCounterChecker = k_RVAvailabilityCounterCheckerTimer;
    bool m_RVAvailabilityState = false;
    bool m_WasInitMediationCalled = false;
    bool m_IsLevelCompleted = false;
    bool m_IsRewardVideoShownOnThisLevel = false;
    bool m_IsRewardVideoOpen = false;
    bool m_IsInterstitialOpen = false;
    bool m_IsInterstitialPreviewing = false;
    // Level loads so far, and the one during which the open rewarded video was asked for: its
    // reward marks that level as paid, also when it arrives after the next load.
    int m_LevelLoads = 0;
    int m_RewardVideoRequestLoad = -1;
    // The stored level of the level loaded last (the one in play, or whose win screen is open).
    int m_PlayingLevel = -1;
    bool m_IsSubscribed = false;
    engine::EventHandle m_OnLaunchHandle;
    engine::EventHandle m_BannerShownHandle, m_BannerHiddenHandle, m_InterstitialShownHandle,
        m_RVClosedHandle;
    engine::EventHandle m_RVSuccessHandle, m_RVFailHandle, m_InterstitialOpenHandle,
        m_InterstitialCloseHandle, m_InterstitialFailHandle;
};

class AdsManager : public AdsManagerBase {
    BT_COMPONENT(AdsManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::AdsManager)
};

} // namespace CorvaneSDKSlim
