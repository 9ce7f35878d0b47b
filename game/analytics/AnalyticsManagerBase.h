#pragma once
// The analytics manager: reports level progress, ad impressions, rating answers, launches and
// pauses to the analytics services, each behind its client interface. Every event is queued in
// the durable outbox first; the GameAnalytics events are sent by the uploader's thread, the others
// stay queued (those services have no desktop client).
//
// It also owns the level number the SDK parts report (CurrentLevel) and gives the rate-us pop-up
// its chance at level load and level completion.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "game/ads/mediation/IAdNetworkError.h"
#include "game/analytics/AnalyticsClients.h"
#include "game/analytics/GameAnalyticsUploader.h"
#include "game/analytics/eAnalyticsServices.h"
#include "game/analytics/kv.h"
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class AnalyticsManager;
class AnalyticsOutbox;
class StorageManager;

// The frame-rate meter's class-wide readings that level events carry.
struct FrameRateReadings {
    int FPSAverageLastUpdate = 0;
    int FPSTicksLastUpdate = 0;
    int FPSAveragePreviousLevel = 0;
    int FPSTickPreviousLevel = 0;
};

// The clients the manager talks to; any left empty is made from the settings when it wakes.
struct AnalyticsClientSet {
    std::unique_ptr<IGameAnalyticsClient> gameAnalytics;
    std::unique_ptr<IAppMetricaClient> appMetrica;
    std::unique_ptr<IAppsFlyerClient> appsFlyer;
    std::unique_ptr<IFacebookClient> facebook;
};

class AnalyticsManagerBase : public Singleton<AnalyticsManager> {
public:
    // "Network" of the ad events, whichever network showed the ad.
    static constexpr const char* kAdNetworkName = "ironSource";

    AnalyticsManagerBase();
    ~AnalyticsManagerBase() override;

    bool SendGameLaunchEvent = true;
    bool SendGameLaunchEventAppsFlyer = false;
    bool SendAdsBannersEvents = false;
    bool SendAdsEventsAppsFlyer = false;
    int AnalyticsServices = static_cast<int>(eAnalyticsServices::ALL);
    bool IsCurrentLevelZeroBased = true;

    bool m_IsGameAnalyticsInitialized = false;
    bool m_IsFacebookAnalyticsInitialized = false;
    bool m_IsAppsFlyerInitialized = false;
    bool m_IsFirebaseInitialized = false;
    AppMetricaParams m_AppMetricaParams;

    // Raised by OnFirebaseInitialized: the remote configuration service is ready.
    static inline engine::Event<> OnFirebaseInitializedEvent = WithEmptySubscriber<engine::Event<>>();
    // Where level events read the frame rate; zeros while no meter runs.
    static inline std::function<FrameRateReadings()> FrameRateSource;

    bool IsGoogleAnalyticsEnabled() const { return Has(eAnalyticsServices::GoogleAnalytics); }
    bool IsFirebaseAnalyticsEnabled() const { return Has(eAnalyticsServices::Firebase); }
    bool IsGameAnalyticsEnabled() const { return Has(eAnalyticsServices::GameAnalytics); }
    bool IsFacebookAnalyticsEnabled() const { return Has(eAnalyticsServices::Facebook); }
    bool IsAppsFlyerEnabled() const;
    bool IsAdjustEnabled() const;
    bool IsAppMetricaEnabled() const;

    // The level the player sees (PlayerLevel), plus 1 when IsCurrentLevelZeroBased (for a store
    // that counts levels from 0; this game's counts from 1 and ships it off).
    int CurrentLevel() const;
    int HighScoreLevel() const;
    // CurrentLevel in decimal with at least two digits: "07", "12", "123".
    std::string LevelLabel() const;
    StorageManager* StorageData() const;

    // AppsFlyer's conversion-data listener.
    virtual void onConversionDataSuccess(const std::string& i_ConversionData);
    virtual void onConversionDataFail(const std::string& i_Error);
    virtual void onAppOpenAttribution(const std::string& i_AttributionData);
    virtual void onAppOpenAttributionFailure(const std::string& i_Error);
    virtual void InitAppsFlyer();
    virtual void InitAnalyticServices();
    virtual void OnFirebaseRemotConfigUpdated(bool i_IsUpdated);
    virtual void OnGameAnalyticsInitialized() {}
    virtual void OnFacebookAnalyticsInitialized() {}
    virtual void LogAppLaunchEvent();
    virtual void LevelLoaded();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void LevelContinued();
    virtual void LogRateUsEvent(const std::string& i_RateUsResult, int i_NumberOfStars);
    virtual void LogRateUsEvent(const std::string& i_RateUsResult);
    virtual void LogOpenUrlEvent();
    // One design event; an empty action or label counts as absent ("None" is present).
    virtual void LogEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                          const std::string& i_EventLabel, std::int64_t i_Value,
                          std::span<const kv> i_FirebaseEventTypes = {});
    virtual void LogGameAnalyticsEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                                       const std::string& i_EventLabel, float i_Value,
                                       std::span<const kv> i_FirebaseEventTypes = {});
    virtual void LogGAException(const std::string& i_FuctionName, const std::string& i_ExMessage,
                                const std::string& i_StackTrace);
    virtual void LogAppMetricaEvent(const std::string& i_EventName, const AppMetricaParams& i_KeyPairs);
    virtual void LogBannerShownSuccess(const std::string& i_Placement);
    virtual void LogBannerShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
    virtual void LogInterstitialShownSuccess(const std::string& i_Placement);
    virtual void LogInterstitialShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
    virtual void LogRewardVideoShownSuccess(const std::string& i_Placement);
    virtual void LogRewardVideoShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);

    void LogAppsFlyerEvent(const std::string& i_EventName,
                           const std::map<std::string, std::string>& i_EventValue);
    void LogLevelProgress(std::span<const kv> i_Params);
    void LogOpenFromNotification(const std::string& i_Name);
    void LogScreen(const std::string&) {}
    void LogEventCritical(const std::string&, const std::string&, std::int64_t) {}
    void SetProperty(const std::string&, const std::string&) {}
    // Raises OnFirebaseInitializedEvent.
    void OnFirebaseInitialized();
    static std::string buildGADesignEventName(std::span<const std::string> elements);

    // Before the manager wakes (inside a scene batch): the clients and the outbox to use instead of
    // those made from the settings, and the uploader's pacing.
    void UseClients(AnalyticsClientSet clients);
    void UseOutbox(std::unique_ptr<AnalyticsOutbox> outbox);
    GameAnalyticsUploader::Options UploaderOptions;

    AnalyticsOutbox* Outbox() const { return m_outbox.get(); }
    // The sender of the GameAnalytics events; null without a configured collector.
    GameAnalyticsUploader* Uploader() const { return m_uploader.get(); }
    IGameAnalyticsClient* GameAnalyticsClient() const { return m_clients.gameAnalytics.get(); }

protected:
    void OnAwakeEvent() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool i_Paused) override;

private:
    bool Has(eAnalyticsServices s) const { return (AnalyticsServices & static_cast<int>(s)) != 0; }
    bool GameAnalyticsReady() const { return IsGameAnalyticsEnabled() && m_IsGameAnalyticsInitialized; }
    void MakeClients();
    void FacebookInit(std::function<void()> i_OnInitComplete);
    void OnAppLaunch();
    void logAppLaunchEventDelayed();
    void TryShowRateUs(int i_Mode);
    void LevelEvent(const char* i_Category, const char* i_AppMetricaName, const char* i_Result,
                    std::optional<eGAProgressionStatus> i_Progression, bool i_PreviousLevelFps);
    // The placement events that reach the client without LogEvent's checks.
    void DesignEventDirect(const std::string& i_EventId);
    void AdEvent(const char* i_Action, const char* i_Label, const std::string& i_Placement,
                 bool i_DirectPlacement,
                 std::vector<std::pair<std::string, std::map<std::string, std::string>>> i_AppsFlyer,
                 const char* i_AppMetricaType, const char* i_AppMetricaResult);

    AnalyticsClientSet m_clients;
    std::unique_ptr<AnalyticsOutbox> m_outbox;
    std::unique_ptr<GameAnalyticsUploader> m_uploader;
    engine::EventHandle m_launchSubscription{};
    engine::EventHandle m_remoteSubscription{};
};

} // namespace CorvaneSDKSlim
