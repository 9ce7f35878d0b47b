/*
 * Turns game, level and ad happenings into events for up to four analytics clients. OnAwakeEvent
 * makes the clients over one shared outbox, initialises the services and starts the uploader;
 * Start then schedules the AppsFlyer set-up and raises the Firebase event when a remote config
 * client exists. The public logging methods mostly build a category, action and label for
 * LogEvent, which leads to a GameAnalytics design event, and add AppMetrica or AppsFlyer events
 * beside it. Senders check that their client exists, because a slot can stay empty. OnDestroy
 * drops the event subscriptions and stops the uploader.
 */
#include "game/analytics/AnalyticsManagerBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/analytics/GameAnalyticsClient.h"
#include "game/analytics/OutboxClients.h"
#include "game/config/GameSettings.h"
#include "game/rateus/RateUsPopUp.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/PlayerLevel.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

constexpr const char* kInitAppsFlyerCall = "InitAppsFlyer";
constexpr const char* kLaunchEventCall = "LogAppLaunchEvent";
constexpr float kLaunchEventDelay = 2.0f;
// Error events granted when the session starts; LogGAException adds kErrorAllowanceStep for each
// exception it reports.
constexpr int kErrorAllowance = 100;
constexpr int kErrorAllowanceStep = 5;

// Can be null, so callers test it before reading a field.
const GameSettings* AnalyticsSettings() {
    return GameSettings::Instance();
}

// Joins the parts with colons: "ad_show", "banner", "true" gives "ad_show:banner:true". A label
// without an action is left out, so only the category remains.
std::string DesignEventName(const std::string& category, const std::string& action,
                            const std::string& label) {
    if (!action.empty() && !label.empty())
        return category + ":" + action + ":" + label;
    if (!action.empty())
        return category + ":" + action;
    return category;
}

// The frame rate source is optional; without one the level events carry default readings.
FrameRateReadings LevelFrameRate() {
    return AnalyticsManagerBase::FrameRateSource ? AnalyticsManagerBase::FrameRateSource()
                                                 : FrameRateReadings{};
}

} // namespace

AnalyticsManagerBase::AnalyticsManagerBase() = default;

// Covers a manager destroyed without OnDestroy. After a normal shutdown this is a second Stop on
// the same uploader.
AnalyticsManagerBase::~AnalyticsManagerBase() {
    if (m_uploader)
        m_uploader->Stop();
}

// A service counts as enabled when the settings exist and hold a non-empty id for it; the next two
// checks follow the same rule.
bool AnalyticsManagerBase::IsAppsFlyerEnabled() const {
    return AnalyticsSettings() && !AnalyticsSettings()->General.AppsFlyerId.empty();
}
bool AnalyticsManagerBase::IsAdjustEnabled() const {
    return AnalyticsSettings() && !AnalyticsSettings()->General.AdjustId.empty();
}
bool AnalyticsManagerBase::IsAppMetricaEnabled() const {
    return AnalyticsSettings() && !AnalyticsSettings()->General.AppMetricaId.empty();
}

// Tests for the instance first, so callers get null instead of reaching for a storage manager that
// is not there.
StorageManager* AnalyticsManagerBase::StorageData() const {
    return StorageManager::IsInstanceNull() ? nullptr : &StorageManager::Instance();
}

// Gives the level as the player counts it. A stored 4 becomes 5 when the count starts at zero and
// stays 4 otherwise; without storage the stored value is taken as 0.
int AnalyticsManagerBase::CurrentLevel() const {
    const int stored = StorageData() ? PlayerLevel() : 0;
    return IsCurrentLevelZeroBased ? stored + 1 : stored;
}

int AnalyticsManagerBase::HighScoreLevel() const {
    const StorageManager* storage = StorageData();
    const int stored = storage ? storage->HighScoreLevel() : 0;
    return IsCurrentLevelZeroBased ? stored + 1 : stored;
}

std::string AnalyticsManagerBase::LevelLabel() const {
    // Pads to two digits, so level 7 is "07" and level 112 stays "112". The label is part of the
    // event ids, so another width would split a level's statistics.
    return fmt::format("{:02d}", CurrentLevel());
}

// Meant to come before OnAwakeEvent: MakeClients fills only the slots still empty, so clients
// given here are kept.
void AnalyticsManagerBase::UseClients(AnalyticsClientSet clients) {
    m_clients = std::move(clients);
}

// Must come before MakeClients, since the clients and the uploader are built on the outbox in
// place then, and replacing it destroys the old one.
void AnalyticsManagerBase::UseOutbox(std::unique_ptr<AnalyticsOutbox> outbox) {
    m_outbox = std::move(outbox);
}

// The outbox comes first because the clients below are built on it.
void AnalyticsManagerBase::MakeClients() {
    if (!m_outbox) {
        // Beside the prefs of the save; a save that lives in memory gets a queue that does too.
        const std::filesystem::path prefs = engine::Prefs::Store().Path();
        // Stays empty when the prefs have no path, so a save in memory switches to the memory
        // queue silently, while a failed open is logged.
        std::string error;
        if (!prefs.empty())
            m_outbox = AnalyticsOutbox::Open(prefs.parent_path(), error);
        if (!m_outbox) {
            if (!error.empty())
                engine::log::Error("analytics: {}; events of this run are kept in memory only", error);
            m_outbox = AnalyticsOutbox::OpenInMemory();
        }
    }
    AnalyticsOutbox& outbox = *m_outbox;
    // The slot stays null without settings, with a faulty endpoint or with one that is not
    // configured, and no GameAnalytics events are sent then. Only the faulty endpoint is logged.
    if (!m_clients.gameAnalytics && AnalyticsSettings()) {
        const AnalyticsEditor& a = AnalyticsSettings()->Analytics;
        const GameAnalyticsEndpoint endpoint{a.GameAnalyticsUrl, a.GameAnalyticsGameKey,
                                             a.GameAnalyticsSecretKey};
        if (const std::string problem = endpoint.Problem(); !problem.empty()) {
            engine::log::Error("analytics: GameAnalytics is off: {} (GameSettings \"Analytics\")", problem);
        } else if (endpoint.IsConfigured()) {
            m_clients.gameAnalytics = std::make_unique<class GameAnalyticsClient>(outbox, SystemUnixMs);
            // Made only together with the built-in client; a client passed to UseClients brings no
            // uploader with it.
            m_uploader = std::make_unique<GameAnalyticsUploader>(endpoint, outbox, UploaderOptions);
        }
    }
    // Unlike GameAnalytics, the remaining three need no settings here: they only write to the
    // outbox.
    if (!m_clients.appMetrica)
        m_clients.appMetrica = std::make_unique<OutboxAppMetricaClient>(outbox, SystemUnixMs);
    if (!m_clients.appsFlyer)
        m_clients.appsFlyer = std::make_unique<OutboxAppsFlyerClient>(outbox, SystemUnixMs);
    if (!m_clients.facebook)
        m_clients.facebook = std::make_unique<OutboxFacebookClient>(outbox, SystemUnixMs);
}

void AnalyticsManagerBase::OnAwakeEvent() {
    MakeClients();
    InitAnalyticServices();
    // Started after the services are initialised, so the session set-up is done before uploading
    // begins.
    if (m_uploader)
        m_uploader->Start();
}

void AnalyticsManagerBase::InitAnalyticServices() {
    if (IsFacebookAnalyticsEnabled() && m_clients.facebook && !m_clients.facebook->IsInitialized())
        FacebookInit([this] { OnFacebookAnalyticsInitialized(); });
    if (IsGameAnalyticsEnabled() && !m_IsGameAnalyticsInitialized) {
        // Set even if there is no client, so this block runs once and later senders must still
        // check the client pointer.
        m_IsGameAnalyticsInitialized = true;
        if (IGameAnalyticsClient* ga = m_clients.gameAnalytics.get()) {
            if (AnalyticsSettings()) {
                // The permitted dimension values are handed over before the session starts.
                ga->SetAvailableCustomDimensions01(
                    AnalyticsSettings()->Analytics.GameAnalyticsCustomDimensions01);
                ga->SetAvailableCustomDimensions02(
                    AnalyticsSettings()->Analytics.GameAnalyticsCustomDimensions02);
                ga->SetAvailableCustomDimensions03(
                    AnalyticsSettings()->Analytics.GameAnalyticsCustomDimensions03);
            }
            ga->Initialize();
            // Comes after Initialize and sets the allowance for the session just started.
            ga->ErrorAllowance(kErrorAllowance);
        }
        OnGameAnalyticsInitialized();
    }
    if (IsFirebaseAnalyticsEnabled() && !m_IsFirebaseInitialized) {
        // Subscribed during awake so that the event raised from Start finds its listener. Both
        // handles are kept because OnDestroy needs them to unsubscribe.
        m_launchSubscription = OnFirebaseInitializedEvent.Add([this] { logAppLaunchEventDelayed(); });
        m_remoteSubscription = RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Add(
            [this](bool updated) { OnFirebaseRemotConfigUpdated(updated); });
    }
}

// Activates the app in both cases. If the client is already initialised, it returns without
// calling i_OnInitComplete.
void AnalyticsManagerBase::FacebookInit(std::function<void()> i_OnInitComplete) {
    IFacebookClient& fb = *m_clients.facebook;
    if (fb.IsInitialized()) {
        fb.ActivateApp();
        return;
    }
    // The callback uses both the manager and the client by address, so both must still exist when
    // it runs. The flag is set before `done`, which can therefore rely on it.
    fb.Init([this, &fb, done = std::move(i_OnInitComplete)] {
        m_IsFacebookAnalyticsInitialized = true;
        fb.ActivateApp();
        if (done)
            done();
    });
}

void AnalyticsManagerBase::Start() {
    OnAppLaunch();
    // The remote configuration client needs no start-up of its own: where there is one, the
    // Firebase side is ready in the first frame, and its event starts the remote fetch.
    if (IsFirebaseAnalyticsEnabled() && !m_IsFirebaseInitialized &&
        !RemoteSettingsManager::IsInstanceNull() && RemoteSettingsManager::Instance().FetchClient()) {
        // Set before the event is raised, so listeners already see Firebase as initialised.
        m_IsFirebaseInitialized = true;
        OnFirebaseInitialized();
    }
}

void AnalyticsManagerBase::OnDestroy() {
    // The subscribed lambdas hold `this`; left in place, a later raise would call into a destroyed
    // manager.
    if (m_launchSubscription)
        OnFirebaseInitializedEvent.Remove(m_launchSubscription);
    if (m_remoteSubscription)
        RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Remove(m_remoteSubscription);
    m_launchSubscription = m_remoteSubscription = {};
    // Ends the session before the uploader is stopped and while the outbox still exists.
    if (m_clients.gameAnalytics)
        m_clients.gameAnalytics->EndSession();
    if (m_uploader) {
        // One last try for what is queued would hold the exit up; the outbox keeps it for the next run.
        m_uploader->Stop();
    }
}

// The launch event has two routes: without Firebase it is scheduled here, with Firebase it waits
// for OnFirebaseInitializedEvent. Scheduling it here in both cases could send it twice.
void AnalyticsManagerBase::OnAppLaunch() {
    Invoke(kInitAppsFlyerCall, 0.0f, [this] { InitAppsFlyer(); });
    if (!IsFirebaseAnalyticsEnabled())
        logAppLaunchEventDelayed();
}

void AnalyticsManagerBase::logAppLaunchEventDelayed() {
    // The delay also lets InitAppsFlyer, invoked with delay 0, go first; LogAppsFlyerEvent drops
    // events until that has run.
    Invoke(kLaunchEventCall, kLaunchEventDelay, [this] { LogAppLaunchEvent(); });
}

void AnalyticsManagerBase::InitAppsFlyer() {
    if (!m_clients.appsFlyer)
        return;
    IAppsFlyerClient& af = *m_clients.appsFlyer;
    af.SetIsDebug(false);
    // Without settings a default GeneralEditor is used, so the calls below still run, with its
    // default ids.
    const GeneralEditor general = AnalyticsSettings() ? AnalyticsSettings()->General : GeneralEditor{};
    // This build runs on desktops and Android-like targets: the Google Play id names the app.
    af.InitSDK(general.AppsFlyerId, general.GooglePlayId);
    af.StartSDK();
    // Set only after StartSDK; from here on LogAppsFlyerEvent lets events through.
    m_IsAppsFlyerInitialized = true;
}

// The four AppsFlyer callbacks only write to the debug log and change no state.
void AnalyticsManagerBase::onConversionDataSuccess(const std::string& i_ConversionData) {
    engine::log::Debug("AppsFlyer didReceiveConversionData: {}", i_ConversionData);
}
void AnalyticsManagerBase::onConversionDataFail(const std::string& i_Error) {
    engine::log::Debug("AppsFlyer didReceiveConversionDataWithError: {}", i_Error);
}
void AnalyticsManagerBase::onAppOpenAttribution(const std::string& i_AttributionData) {
    engine::log::Debug("AppsFlyer onAppOpenAttribution: {}", i_AttributionData);
}
void AnalyticsManagerBase::onAppOpenAttributionFailure(const std::string& i_Error) {
    engine::log::Debug("AppsFlyer onAppOpenAttributionFailure: {}", i_Error);
}

void AnalyticsManagerBase::OnFirebaseInitialized() {
    OnFirebaseInitializedEvent.Raise();
}

// The flag is ignored, so a fetch that brought nothing new is reported as well.
void AnalyticsManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_IsUpdated*/) {
    if (!GameAnalyticsReady() || RemoteSettingsManager::IsInstanceNull())
        return;
    // A config version of "12" gives "ConfigVersion_12", used both as the dimension value and as
    // the event id.
    const std::string name =
        "ConfigVersion_" + RemoteSettingsManager::Instance().FirebaseRemoteConfig.ConfigVersion.Value();
    if (IGameAnalyticsClient* ga = m_clients.gameAnalytics.get()) {
        // The dimension is set first, so the design event that follows is sent with it already in
        // place.
        ga->SetCustomDimension01(name);
        ga->AddDesignEvent(name, 0);
    }
}

void AnalyticsManagerBase::LogAppLaunchEvent() {
    if (!SendGameLaunchEvent)
        return;
    // "None" and 0 are only fillers: LogEvent recognises this category and puts in the launch
    // count and total attempts itself.
    LogEvent("LogAppLaunchEvent", "GameLaunchCount", "None", 0);
    if (SendGameLaunchEventAppsFlyer) {
        const StorageManager* storage = StorageData();
        // Sent whether or not GameAnalytics is ready, as it depends only on the AppsFlyer set-up.
        LogAppsFlyerEvent("app_launch",
                          {{"GameLaunchCount", std::to_string(storage ? storage->GameLaunchCount() : 0)}});
    }
}

void AnalyticsManagerBase::LogEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                                    const std::string& i_EventLabel, std::int64_t i_Value,
                                    std::span<const kv> /*i_FirebaseEventTypes*/) {
    // This build never runs inside an editor, so only the service checks apply.
    if (!GameAnalyticsReady())
        return;
    // The launch event replaces the caller's label and value. With 7 launches and 42 attempts it
    // becomes "LogAppLaunchEvent:GameLaunchCount:7" with the value 42; without storage both
    // numbers are 0.
    if (i_EventCategory == "LogAppLaunchEvent") {
        const StorageManager* storage = StorageData();
        LogGameAnalyticsEvent("LogAppLaunchEvent", "GameLaunchCount",
                              std::to_string(storage ? storage->GameLaunchCount() : 0),
                              static_cast<float>(storage ? storage->TotalAttempts() : 0));
        return;
    }
    // A float holds whole numbers exactly only up to 16777216, so larger values are rounded here.
    LogGameAnalyticsEvent(i_EventCategory, i_EventAction, i_EventLabel, static_cast<float>(i_Value));
}

void AnalyticsManagerBase::LogGameAnalyticsEvent(const std::string& i_EventCategory,
                                                 const std::string& i_EventAction,
                                                 const std::string& i_EventLabel, float i_Value,
                                                 std::span<const kv> /*i_FirebaseEventTypes*/) {
    // Checked again although LogEvent did so, because this method can be called directly and
    // readiness does not imply a client.
    if (!GameAnalyticsReady() || !m_clients.gameAnalytics)
        return;
    m_clients.gameAnalytics->AddDesignEvent(DesignEventName(i_EventCategory, i_EventAction, i_EventLabel),
                                            i_Value);
}

// Takes a finished id, past DesignEventName, and sends it with the value 0.
void AnalyticsManagerBase::DesignEventDirect(const std::string& i_EventId) {
    if (m_clients.gameAnalytics)
        m_clients.gameAnalytics->AddDesignEvent(i_EventId, 0);
}

void AnalyticsManagerBase::LogGAException(const std::string& i_FuctionName, const std::string& i_ExMessage,
                                          const std::string& i_StackTrace) {
    if (!IsGameAnalyticsEnabled() || !m_clients.gameAnalytics)
        return;
    IGameAnalyticsClient& ga = *m_clients.gameAnalytics;
    // Raised before sending so that an exception still gets through when the allowance is used up:
    // from 0 it goes to 5, and the event then has room.
    ga.ErrorAllowance(ga.ErrorAllowance() + kErrorAllowanceStep);
    ga.AddErrorEvent(eGAErrorSeverity::Critical,
                     i_FuctionName + " Error: " + i_ExMessage + "\n" + i_StackTrace);
}

void AnalyticsManagerBase::LogAppMetricaEvent(const std::string& i_EventName,
                                              const AppMetricaParams& i_KeyPairs) {
    if (!m_clients.appMetrica)
        return;
    // The member list is reused between events, so it is emptied first. Callers must not pass that
    // same list as i_KeyPairs, or their parameters would be cleared too.
    m_AppMetricaParams.clear();
    // Each AppMetrica event starts with the current level; callers add only their own parameters.
    m_AppMetricaParams.emplace_back("level", std::int64_t{CurrentLevel()});
    for (const auto& pair : i_KeyPairs)
        m_AppMetricaParams.push_back(pair);
    m_clients.appMetrica->ReportEvent(i_EventName, m_AppMetricaParams);
    // Flushed after each event instead of waiting for more to gather.
    m_clients.appMetrica->SendEventsBuffer();
}

// Events that arrive before InitAppsFlyer has finished are dropped, not queued.
void AnalyticsManagerBase::LogAppsFlyerEvent(const std::string& i_EventName,
                                             const std::map<std::string, std::string>& i_EventValue) {
    if (m_IsAppsFlyerInitialized && m_clients.appsFlyer)
        m_clients.appsFlyer->SendEvent(i_EventName, i_EventValue);
}

void AnalyticsManagerBase::LogLevelProgress(std::span<const kv> i_Params) {
    LogEvent("LogLevelProgress", "LevelId", LevelLabel(), 0, i_Params);
}

void AnalyticsManagerBase::LogOpenFromNotification(const std::string& i_Name) {
    LogEvent("LogOpenFromNotification", i_Name, "None", 0);
}

// Puts a colon between elements and keeps empty ones: "a", "", "b" gives "a::b", where
// DesignEventName would leave empty parts out. An empty span gives an empty name.
std::string AnalyticsManagerBase::buildGADesignEventName(std::span<const std::string> elements) {
    std::string name;
    for (std::size_t i = 0; i < elements.size(); ++i)
        name += (i ? ":" : "") + elements[i];
    return name;
}

// Does nothing without a current popup. The mode is cast unchecked, so i_Mode must be a value of
// ePopupMode.
void AnalyticsManagerBase::TryShowRateUs(int i_Mode) {
    if (RateUsPopUp* popup = RateUsPopUp::Current())
        popup->TryShowRateUsOnSpecificLevel(CurrentLevel(), static_cast<ePopupMode>(i_Mode));
}

// Common path of the level events: a design event, then a progression event if a status is given,
// then an AppMetrica event if a name is given. All use the level at the time of the call, so call
// it before the stored level moves on if the old level is meant.
void AnalyticsManagerBase::LevelEvent(const char* i_Category, const char* i_AppMetricaName,
                                      const char* i_Result, std::optional<eGAProgressionStatus> i_Progression,
                                      bool i_PreviousLevelFps) {
    const std::string label = LevelLabel();
    LogEvent(i_Category, "LevelId", label, 0);
    if (i_Progression && GameAnalyticsReady() && m_clients.gameAnalytics)
        m_clients.gameAnalytics->AddProgressionEvent(*i_Progression, label);
    // A null name ends here, before the frame rate is read; LevelContinued uses this.
    if (!i_AppMetricaName)
        return;
    const FrameRateReadings fps = LevelFrameRate();
    AppMetricaParams params;
    // A null result leaves the parameter out entirely, as for level_start.
    if (i_Result)
        params.emplace_back("result", std::string(i_Result));
    // The flag picks which pair of readings is sent: the previous level's for a finished level,
    // the last update's for a start.
    params.emplace_back(
        "fps", std::int64_t{i_PreviousLevelFps ? fps.FPSAveragePreviousLevel : fps.FPSAverageLastUpdate});
    params.emplace_back("fps_ticks",
                        std::int64_t{i_PreviousLevelFps ? fps.FPSTickPreviousLevel : fps.FPSTicksLastUpdate});
    LogAppMetricaEvent(i_AppMetricaName, params);
}

void AnalyticsManagerBase::LevelLoaded() {
    TryShowRateUs(static_cast<int>(ePopupMode::LevelLoad));
}

void AnalyticsManagerBase::LevelStarted() {
    LevelEvent("LevelStarted", "level_start", nullptr, eGAProgressionStatus::Start, false);
}

void AnalyticsManagerBase::LevelCompleted() {
    LevelEvent("LevelCompleted", "level_finish", "win", eGAProgressionStatus::Complete, true);
    // Asked after the event is logged, so the completion is reported before any popup appears.
    TryShowRateUs(static_cast<int>(ePopupMode::LevelComplete));
}

void AnalyticsManagerBase::LevelFailed() {
    // Shares the name "level_finish" with LevelCompleted; only the result, "win" or "lose", tells
    // the two apart in AppMetrica.
    LevelEvent("LevelFailed", "level_finish", "lose", eGAProgressionStatus::Fail, true);
}

void AnalyticsManagerBase::LevelContinued() {
    LevelEvent("LevelContinued", nullptr, nullptr, std::nullopt, false);
}

// Sends the star count as a number under "rate_result", while the overload below sends the result
// text under the same key. Readers of that key must expect both types.
void AnalyticsManagerBase::LogRateUsEvent(const std::string& i_RateUsResult, int i_NumberOfStars) {
    LogEvent("RateUs", i_RateUsResult, "None", 0);
    LogAppMetricaEvent("rate_us", {{"rate_result", std::int64_t{i_NumberOfStars}}});
}

void AnalyticsManagerBase::LogRateUsEvent(const std::string& i_RateUsResult) {
    LogEvent("RateUs", i_RateUsResult, "None", 0);
    LogAppMetricaEvent("rate_us", {{"rate_result", i_RateUsResult}});
}

void AnalyticsManagerBase::LogOpenUrlEvent() {
    LogEvent("OpenUrlAppPage", "None", "None", 0);
}

void AnalyticsManagerBase::OnApplicationPause(bool i_Paused) {
    // Pausing level play gives the id "OnApplicationPause:True:None"; returning gives
    // "OnApplicationPause:False:None".
    LogEvent("OnApplicationPause", i_Paused ? "True" : "False", "None", 0);
    // Only the return to the game activates the Facebook app again, and only once its client is
    // initialised.
    if (!i_Paused && m_clients.facebook && m_clients.facebook->IsInitialized())
        m_clients.facebook->ActivateApp();
}

// Common path of the ad events. The design event carries type and outcome, the optional direct one
// carries type and placement, and the AppsFlyer and AppMetrica events follow as the arguments and
// settings allow.
void AnalyticsManagerBase::AdEvent(
    const char* i_Action, const char* i_Label, const std::string& i_Placement, bool i_DirectPlacement,
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> i_AppsFlyer,
    const char* i_AppMetricaType, const char* i_AppMetricaResult) {
    LogEvent("ad_show", i_Action, i_Label, 0);
    // For an interstitial at placement "shop", this adds "ad_show:interstitial:shop" to
    // "ad_show:interstitial:true".
    if (i_DirectPlacement)
        DesignEventDirect(std::string("ad_show:") + i_Action + ":" + i_Placement);
    if (SendAdsEventsAppsFlyer)
        for (const auto& [name, values] : i_AppsFlyer)
            LogAppsFlyerEvent(name, values);
    // A null type skips AppMetrica, as for banners. With a type given, i_AppMetricaResult must not
    // be null, because a std::string is built from it.
    if (i_AppMetricaType)
        LogAppMetricaEvent("video_ads_watch", {{"ad_type", std::string(i_AppMetricaType)},
                                               {"placement", i_Placement},
                                               {"result", std::string(i_AppMetricaResult)}});
}

void AnalyticsManagerBase::LogBannerShownSuccess(const std::string& i_Placement) {
    // This switch silences the banner in all services at once; interstitial and rewarded events do
    // not consult it.
    if (!SendAdsBannersEvents)
        return;
    AdEvent("banner", "true", i_Placement, false,
            {{"ad_banner", {{"Network", kAdNetworkName}, {"Placement", i_Placement}}},
             {"ad_show",
              {{"Network", kAdNetworkName},
               {"Type", "banner"},
               {"Placement", i_Placement},
               {"Success", "true"}}}},
            nullptr, nullptr);
}

void AnalyticsManagerBase::LogBannerShownFailed(const std::string& i_Placement,
                                                const IAdNetworkError& i_Error) {
    if (!SendAdsBannersEvents)
        return;
    AdEvent("banner", "false", i_Placement, false,
            {{"ad_show",
              {{"Network", kAdNetworkName},
               {"Type", "banner"},
               {"Placement", i_Placement},
               {"Success", "false"},
               {"ErrDesc", i_Error.description}}}},
            nullptr, nullptr);
}

// Passes true for the direct placement event, which the failed variant does not, so placement
// counts cover only ads that were shown.
void AnalyticsManagerBase::LogInterstitialShownSuccess(const std::string& i_Placement) {
    AdEvent("interstitial", "true", i_Placement, true,
            {{"ad_intersititial", {{"Network", kAdNetworkName}, {"Placement", i_Placement}}},
             {"ad_show", {{"Network", kAdNetworkName}, {"Placement", i_Placement}, {"Success", "true"}}}},
            "interstitial", "watched");
}

void AnalyticsManagerBase::LogInterstitialShownFailed(const std::string& i_Placement,
                                                      const IAdNetworkError& i_Error) {
    // The error text goes to AppsFlyer alone; the other services learn only that the ad failed.
    AdEvent("interstitial", "false", i_Placement, false,
            {{"ad_show",
              {{"Network", kAdNetworkName},
               {"Placement", i_Placement},
               {"Success", "false"},
               {"ErrDesc", i_Error.description}}}},
            "interstitial", "failed");
}

void AnalyticsManagerBase::LogRewardVideoShownSuccess(const std::string& i_Placement) {
    // The label is "True" with a capital here but "true" for the other ad types. It becomes part
    // of the design event id, so changing its case would start a separate event.
    AdEvent("rewardVideo", "True", i_Placement, true,
            {{"ad_reward", {{"Network", kAdNetworkName}, {"Placement", i_Placement}}},
             {"ad_show",
              {{"Network", kAdNetworkName},
               {"Type", "reward"},
               {"Placement", i_Placement},
               {"Success", "true"}}}},
            "rewarded", "watched");
}

void AnalyticsManagerBase::LogRewardVideoShownFailed(const std::string& i_Placement,
                                                     const IAdNetworkError& i_Error) {
    // Keeps the capitalised "False" in the design event id, while the AppsFlyer value stays lower
    // case.
    AdEvent("rewardVideo", "False", i_Placement, false,
            {{"ad_show",
              {{"Network", kAdNetworkName},
               {"Type", "reward"},
               {"Placement", i_Placement},
               {"Success", "false"},
               {"ErrDesc", i_Error.description}}}},
            "rewarded", "failed");
}

} // namespace CorvaneSDKSlim
