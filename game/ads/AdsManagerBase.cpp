/*
 * Runs advertising from start-up to the interstitial decision at each level load. OnAwakeEvent
 * binds the adapter, subscribes to the app-wide events and arms a timeout; the configuration
 * update or that timeout, whichever comes first, leads through InitMediation to the adapter's
 * Init, and only its callback sets IsInit, which the show and load requests need. A request passes
 * the remote switches, refills the shared callback holder of its format and goes to the adapter.
 * What happened to the ad comes back through the app-wide events, whose handlers here keep the
 * open flags, the counts and the cool-downs that later requests and LevelLoaded read.
 */
#include "game/ads/AdsManager.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsAppWideListeners.h"
#include "game/ads/AdsLog.h"
#include "game/ads/dummy/AdsInterstitialPreview.h"
#include "game/ads/mediation/IMediationNetwork.h"
#include "game/ads/mediation/LumaroMediation.h"
#include "game/ads/mediation/MAXMediation.h"
#include "game/config/GameConfig.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

// Goes through the singleton at each call and keeps no reference, so code that may run without a
// RemoteSettingsManager has to ask IsInstanceNull first, as Find does.
FirebaseRemoteConfig& AdsRemote() {
    return RemoteSettingsManager::Instance().FirebaseRemoteConfig;
}

// A missing game configuration counts as real ads.
bool UseDummyAds() {
    const GameConfig* config = GameConfig::Instance();
    return config && config->AdsMediation.UseDummyAdsOnDevice();
}

// False at compile time, so the editor terms in the two loaded checks never make them true.
constexpr bool kInEditor = false;
// The level a rewarded video paid, kept in the save: a game closed and opened again in the middle
// of that level still owes it no interstitial when it ends.
constexpr std::string_view kRewardVideoPaidLevelKey = "RewardVideoPaidLevel";

// The ads record's pass-through properties reach the remote values of the running game.
class AdsRemoteValues final : public IAdsRemoteValues {
public:
    bool GetBool(std::string_view i_Key, bool i_Unbound) const override {
        const auto* value = Find<FirebaseBoolValue>(i_Key);
        return value ? value->Value() : i_Unbound;
    }
    int GetInt(std::string_view i_Key, int i_Unbound) const override {
        const auto* value = Find<FirebaseIntValue>(i_Key);
        return value ? value->Value() : i_Unbound;
    }
    void SetBool(std::string_view i_Key, bool i_Value) override {
        if (auto* value = Find<FirebaseBoolValue>(i_Key))
            value->SetToDefaultValue(i_Value, true);
    }
    void SetInt(std::string_view i_Key, int i_Value) override {
        if (auto* value = Find<FirebaseIntValue>(i_Key))
            value->SetToDefaultValue(i_Value, true);
    }

private:
    // Finds a value by key with a linear search. A key of another type gives null just like an
    // unknown key, because the cast fails: GetInt on a key that holds a bool returns i_Unbound,
    // and SetInt on it does nothing.
    template <class T>
    static T* Find(std::string_view i_Key) {
        if (RemoteSettingsManager::IsInstanceNull())
            return nullptr;
        for (FirebaseValueBase* value : AdsRemote().RemoteValues())
            if (value->Key == i_Key)
                return dynamic_cast<T*>(value);
        return nullptr;
    }
};

// Has no state of its own and static lifetime, so the pointer given to BindRemote outlives any
// manager.
AdsRemoteValues s_AdsRemoteValues;

} // namespace

AdsManagerBase::AdsManagerBase() = default;
AdsManagerBase::~AdsManagerBase() = default;

// m_Network is a plain pointer and can't tell that its object is gone. The component reference
// beside it can, so the pointer is handed out only while the component lives. Code here should ask
// this getter each time and not read m_Network.
IMediationNetwork* AdsManagerBase::MediationNetwork() const {
    return m_NetworkComponent ? m_Network : nullptr;
}

void AdsManagerBase::MediationNetwork(IMediationNetwork* i_Network) {
    m_Network = i_Network;
    // An adapter that is not a component leaves this reference null, and the getter then reports
    // no adapter at all.
    m_NetworkComponent = dynamic_cast<engine::Component*>(i_Network);
}

void AdsManagerBase::AdsInterstitialPreview(CorvaneSDKSlim::AdsInterstitialPreview* i_Preview) {
    m_InterstitialPreview = i_Preview;
}

// The remote defaults must be in place before the cool-down counter is read, and the timeout is
// armed last, when the adapter is bound and the listeners are on.
void AdsManagerBase::OnAwakeEvent() {
    // The remote gates accept this flag in place of the remote value, so a scene that saved it as
    // true would otherwise switch ads on against the remote configuration.
    if (!kInEditor)
        AdsAlwaysAvailableInEditor = false;
    // An adapter set before awake is kept; the search also takes in inactive children.
    if (!MediationNetwork()) {
        // The MAX adapter when there is one under the manager; the offline one otherwise.
        if (auto* max = gameObject().GetComponentInChildren<MAXMediation>(true))
            MediationNetwork(max);
        else if (auto* offline = gameObject().GetComponentInChildren<LumaroMediation>(true))
            MediationNetwork(offline);
    }
    // The preview is an overlay of its own, so it is looked for in the whole scene.
    if (!m_InterstitialPreview)
        AdsInterstitialPreview(
            gameObject().GetScene().FindObjectOfType<CorvaneSDKSlim::AdsInterstitialPreview>(true));
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Add(this,
                                                            &AdsManagerBase::OnFirebaseRemotConfigUpdated);
    // The shipped cool-downs are the remote values' defaults: a fetched or stored value decides.
    AdsMediation::BindRemote(&s_AdsRemoteValues);
    if (const GameConfig* config = GameConfig::Instance()) {
        AdsRemote().InterstitialCoolDown.SetToDefaultValue(config->AdsMediation.DefaultInterstitialCoolDown,
                                                           false);
        AdsRemote().RewardVideoCoolDown.SetToDefaultValue(config->AdsMediation.DefaultRewardVideoCoolDown,
                                                          false);
    }
    // Starts the run with a full interstitial cool-down, so an ad shown in the last run and one
    // never shown count the same here.
    StorageManager::Instance().InterstitialCoolDownCounter = AdsRemote().InterstitialCoolDown.Value();
    // The events are static and outlive this object, while the lambdas hold a bare this. Each
    // handle is kept so that Unsubscribe can take its listener off again; a new listener here
    // needs its own handle and its own Remove there.
    m_BannerShownHandle =
        BannerEventsGlobal.ShownEvent.Add([this](const std::string& p) { onBannerShown(p); });
    m_BannerHiddenHandle =
        BannerEventsGlobal.HiddenEvent.Add([this](const std::string& p) { onBannerHidden(p); });
    m_InterstitialShownHandle =
        InterstitialEventsGlobal.ShownEvent.Add([this](const std::string& p) { onInterstitialShown(p); });
    m_RVClosedHandle = RewardVideoEventsGlobal.CloseEvent.Add(
        [this](const std::string& p, bool success) { onRewardVideoClosed(p, success); });
    // Success only notes the reward. The video still covers the game at that point, so the open
    // flag stays up until the close or fail event.
    m_RVSuccessHandle =
        RewardVideoEventsGlobal.SuccessEvent.Add([this](const std::string&) { onRewardVideoRewarded(); });
    m_RVFailHandle = RewardVideoEventsGlobal.FailEvent.Add(
        [this](const std::string&, const IAdNetworkError&) { onRewardVideoEnded(); });
    m_InterstitialOpenHandle =
        InterstitialEventsGlobal.OpenEvent.Add([this](const std::string&) { onInterstitialOpened(); });
    m_InterstitialCloseHandle =
        InterstitialEventsGlobal.CloseEvent.Add([this](const std::string&) { onInterstitialEnded(); });
    // A failed show ends the interstitial just as a close does; without this a failure after the
    // opening would leave the flag up and block later full-screen ads.
    m_InterstitialFailHandle = InterstitialEventsGlobal.ShownFailEvent.Add(
        [this](const std::string&, const IAdNetworkError&) { onInterstitialEnded(); });
    OnRewardVideoAvailabilityChange.Add(this, &AdsManagerBase::onRewardVideoAvailabilityChange);
    AdsAppWideListeners::Add();
    m_IsSubscribed = true;
    Invoke(
        "RemoteConfigTimeout", static_cast<float>(RemoteConfigTimeoutSeconds),
        [this] { RemoteConfigTimeout(); }, true);
}

void AdsManagerBase::OnDestroy() {
    Singleton<AdsManager>::OnDestroy();
    Unsubscribe();
    AdsMediation::BindRemote(nullptr);
}

// Undoes the subscriptions of OnAwakeEvent, once.
void AdsManagerBase::Unsubscribe() {
    // A manager that never subscribed has nothing to take off; without this test it would still
    // call AdsAppWideListeners::Remove for listeners it never added.
    if (!m_IsSubscribed)
        return;
    m_IsSubscribed = false;
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Remove(this,
                                                               &AdsManagerBase::OnFirebaseRemotConfigUpdated);
    BannerEventsGlobal.ShownEvent.Remove(m_BannerShownHandle);
    BannerEventsGlobal.HiddenEvent.Remove(m_BannerHiddenHandle);
    InterstitialEventsGlobal.ShownEvent.Remove(m_InterstitialShownHandle);
    RewardVideoEventsGlobal.CloseEvent.Remove(m_RVClosedHandle);
    RewardVideoEventsGlobal.SuccessEvent.Remove(m_RVSuccessHandle);
    RewardVideoEventsGlobal.FailEvent.Remove(m_RVFailHandle);
    InterstitialEventsGlobal.OpenEvent.Remove(m_InterstitialOpenHandle);
    InterstitialEventsGlobal.CloseEvent.Remove(m_InterstitialCloseHandle);
    InterstitialEventsGlobal.ShownFailEvent.Remove(m_InterstitialFailHandle);
    OnRewardVideoAvailabilityChange.Remove(this, &AdsManagerBase::onRewardVideoAvailabilityChange);
    AdsAppWideListeners::Remove();
    // The adapter may have been destroyed before the manager; the getter then gives null and the
    // removal is skipped.
    if (IMediationNetwork* network = MediationNetwork())
        network->OnInterstitialAdReadyEvent.Remove(m_OnLaunchHandle);
}

// ---- start-up

void AdsManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_Result*/) {
    // The result is ignored: after a failed fetch the mediation starts as well, with the remote
    // values as they stand.
    CancelInvoke("RemoteConfigTimeout");
    InitMediation();
}

void AdsManagerBase::RemoteConfigTimeout() {
    InitMediation();
}

// Reached from the timeout and from every configuration update, but calls the adapter's Init at
// most once.
void AdsManagerBase::InitMediation() {
    IMediationNetwork* network = MediationNetwork();
    // The called flag is set only after these tests. If the timeout finds ads switched off and a
    // later update switches them on, that update can still start the mediation.
    if (!network || !IsAdsMediationRemotelyEnabled() || m_WasInitMediationCalled)
        return;
    m_WasInitMediationCalled = true;
    // Subscribed before Init, so an interstitial that becomes ready while Init runs is not missed.
    if (AdsRemote().InterstitalSessionStartEnabled.Value())
        m_OnLaunchHandle = network->OnInterstitialAdReadyEvent.Add([this] { ShowInterstitialOnLaunch(); });
    network->Init([this] { onAdsMediationInitialized(); });
}

void AdsManagerBase::onAdsMediationInitialized() {
    // Set before the event is raised, so a listener may already make requests from inside it.
    IsInit = true;
    OnAdsMediationInitialized.Raise();
    Invoke(
        "DelayedStart", BannerDelayStart, [this] { DelayedStart(); }, true);
}

// The banner and the first interstitial load depend on separate switches; AutoShowBanner concerns
// the banner alone.
void AdsManagerBase::DelayedStart() {
    if (IsBannerRemotelyEnabled() && AutoShowBanner)
        ShowBanner({}, kNonePlacement, {}, {}, {});
    if (IsInterstitialRemotelyEnabled())
        LoadInterstitial();
}

void AdsManagerBase::ShowInterstitialOnLaunch() {
    // Read again because the remote value may have changed between InitMediation and the moment
    // the ad became ready.
    if (AdsRemote().InterstitalSessionStartEnabled.Value())
        ShowInterstitial({}, kNonePlacement, {}, {}, {});
    // The launch ad gets one chance. The listener goes whether or not the ad was shown; left in
    // place, it would ask for an interstitial each time a later one became ready.
    if (IMediationNetwork* network = MediationNetwork())
        network->OnInterstitialAdReadyEvent.Remove(m_OnLaunchHandle);
    m_OnLaunchHandle = {};
}

// ---- gates

bool AdsManagerBase::IsAdsMediationRemotelyEnabled() const {
    // The master switch. It does not look at the switch of a single format, so the show and load
    // requests test both.
    return AdsAlwaysAvailableInEditor || AdsRemote().IsAdsEnabled.Value();
}

bool AdsManagerBase::IsBannerRemotelyEnabled() const {
    return AdsRemote().IsBannerEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManagerBase::IsInterstitialRemotelyEnabled() const {
    return AdsRemote().IsInterstitialEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManagerBase::IsRewardVideoRemotelyEnabled() const {
    return AdsRemote().IsRewardVideosEnabled.Value() || AdsAlwaysAvailableInEditor;
}

// With dummy ads the answer is true even before initialisation or with ads switched off remotely.
// A true result is therefore no permission to show: ShowRewardVideo tests IsInit and the switches
// on its own.
bool AdsManagerBase::IsRewardVideoLoaded() const {
    const IMediationNetwork* network = MediationNetwork();
    return (IsAdsMediationRemotelyEnabled() && IsInit && network && network->IsRewardVideoAvailable()) ||
           (kInEditor && AdsAlwaysAvailableInEditor) || UseDummyAds();
}

// Follows the same rule as IsRewardVideoLoaded, dummy ads included.
bool AdsManagerBase::IsInterstitialLoaded() const {
    const IMediationNetwork* network = MediationNetwork();
    return (IsAdsMediationRemotelyEnabled() && IsInit && network && network->IsInterstitialAvailable()) ||
           (kInEditor && AdsAlwaysAvailableInEditor) || UseDummyAds();
}

// ---- availability poll

void AdsManagerBase::Update() {
    // The countdown stands still until initialisation, so the first poll comes about two seconds
    // after it.
    if (!IsInit)
        return;
    m_RVAvailabilityCounterChecker -= GetWorld().Time().DeltaTime();
    // Zero already polls: with frames of 0.5 s the counter goes 1.5, 1.0, 0.5, 0 and the fourth
    // frame asks the adapter.
    if (m_RVAvailabilityCounterChecker > 0)
        return;
    // Restarts from the full two seconds and drops any overshoot: with frames of 0.7 s the polls
    // come every 2.1 s.
    m_RVAvailabilityCounterChecker = k_RVAvailabilityCounterCheckerTimer;
    const bool available = IsRewardVideoLoaded();
    // The state starts as false, so the first report is raised only once a video is available.
    if (available == m_RVAvailabilityState)
        return;
    m_RVAvailabilityState = available;
    AdsLog::Availability(available);
    OnRewardVideoAvailabilityChange.Raise(available);
}

// ---- requests

eRewardVideoCallResult AdsManagerBase::ShowRewardVideo(
    RewardVideoEvents::RewardVideoSuccess i_SuccessCallback, const std::string& i_PlacementName,
    RewardVideoEvents::RewardVideoOpen i_OpenCallback, RewardVideoEvents::RewardVideoClose i_CloseCallback,
    RewardVideoEvents::RewardVideoFail i_FailCallback) {
    // Logged ahead of the gates, so a request that a gate turns away leaves a line too.
    AdsLog::Request("rewarded", i_PlacementName);
    if (!IsInit)
        return eRewardVideoCallResult::AdsMediationNotInitialized;
    if (!IsAdsMediationRemotelyEnabled()) {
        engine::log::Error("{} : ShowRewardVideo() Ads Mediation is disabled by RemoteSettings",
                           gameObject().Name());
        return eRewardVideoCallResult::AdsMediationIsDisabledByRemoteSettings;
    }
    if (!IsRewardVideoRemotelyEnabled()) {
        engine::log::Error("{} : ShowRewardVideo() RewardVideo is disabled by RemoteSettings",
                           gameObject().Name());
        return eRewardVideoCallResult::RewardVideoIsDisabledByRemoteSettings;
    }
    // One full-screen ad at a time, and the open one keeps its callbacks: a second one would cover
    // the first, whose close the player could then never reach, and take its reward.
    if (IsFullScreenAdOpen()) {
        // Leaves before ResetCallbacks, since the holder may still belong to the open video.
        AdsLog::Refused("rewarded", i_PlacementName);
        return eRewardVideoCallResult::RewardVideoIsNotAvailable;
    }
    // One holder serves every rewarded request, and its callbacks are replaced here. This must
    // stay behind the full-screen test above.
    m_RewardVideoCallbacksDummy->ResetCallbacks(RewardVideoEventsGlobal, std::move(i_SuccessCallback),
                                                std::move(i_OpenCallback), std::move(i_CloseCallback),
                                                std::move(i_FailCallback), i_PlacementName);
    const bool dummy = UseDummyAds();
    if (!dummy && !IsRewardVideoLoaded())
        return eRewardVideoCallResult::RewardVideoIsNotAvailable;
    if (IMediationNetwork* network = MediationNetwork()) {
        // Raised before the adapter is called: if the adapter reports a failure or a close inside
        // the call, the handler lowers the flag, and raising it afterwards would leave it up with
        // no ad open.
        m_IsRewardVideoOpen = true;
        // Notes the load count at the time of asking, which onRewardVideoRewarded compares with
        // the count when the reward arrives.
        m_RewardVideoRequestLoad = m_LevelLoads;
        network->ShowRewardVideo(m_RewardVideoCallbacksDummy, dummy);
    }
    return eRewardVideoCallResult::Success;
}

eRewardVideoCallResult AdsManagerBase::ShowRewardVideo(std::function<void()> i_CloseWithSuccessCallback,
                                                       std::function<void()> i_CloseWithFailCallback,
                                                       std::string_view i_PlacementName) {
    // Both actions wait for the close event, and its flag picks one of them. An empty action is
    // skipped, so a caller may pass only the one it needs.
    auto close = [success = std::move(i_CloseWithSuccessCallback),
                  fail = std::move(i_CloseWithFailCallback)](const std::string&, bool i_IsRVSuccess) {
        if (i_IsRVSuccess && success)
            success();
        else if (!i_IsRVSuccess && fail)
            fail();
    };
    return ShowRewardVideo({}, std::string(i_PlacementName), {}, std::move(close), {});
}

void AdsManagerBase::ShowInterstitial(InterstitialEvents::InterstitialShown i_InterstitialShown,
                                      const std::string& i_PlacementId,
                                      InterstitialEvents::InterstitialOpen i_InterstitialOpen,
                                      InterstitialEvents::InterstitialClose i_InterstitialClose,
                                      InterstitialEvents::InterstitialShownFail i_InterstitialShownFail) {
    // Returns without a log line or a callback; the caller gets no sign that a gate stopped the
    // request.
    if (!IsInit || !IsAdsMediationRemotelyEnabled() || !IsInterstitialRemotelyEnabled())
        return;
    IMediationNetwork* network = MediationNetwork();
    if (!network)
        return;
    AdsLog::Request("interstitial", i_PlacementId);
    if (IsFullScreenAdOpen()) {
        AdsLog::Refused("interstitial", i_PlacementId);
        return;
    }
    // As with rewarded videos, one holder is reused, so it is refilled only once no other
    // full-screen ad is open.
    m_InterstitialEventsDummy->ResetCallbacks(InterstitialEventsGlobal, std::move(i_InterstitialShown),
                                              std::move(i_InterstitialOpen), std::move(i_InterstitialClose),
                                              std::move(i_InterstitialShownFail), i_PlacementId);
    // Dummy ads skip both the loaded test and the countdown.
    if (UseDummyAds()) {
        network->ShowInterstitial(m_InterstitialEventsDummy, true);
        return;
    }
    // This request is dropped, not queued: it only starts a load, and the caller has to ask again
    // once an ad is ready.
    if (!IsInterstitialLoaded()) {
        LoadInterstitial();
        return;
    }
    if (CorvaneSDKSlim::AdsInterstitialPreview* preview = AdsInterstitialPreview();
        preview && ShowInterstitialPreview) {
        // The ad starts when the countdown has shown "1"; a manager gone by then shows nothing.
        m_IsInterstitialPreviewing = true;
        // The second callback lowers the flag without showing anything. Both capture a reference
        // that can turn null, because the countdown may outlast the manager.
        preview->Show(
            [self = engine::Ref<AdsManagerBase>(this)] {
                if (AdsManagerBase* manager = self.Get())
                    manager->ShowPreviewedInterstitial();
            },
            [self = engine::Ref<AdsManagerBase>(this)] {
                if (AdsManagerBase* manager = self.Get())
                    manager->m_IsInterstitialPreviewing = false;
            });
        return;
    }
    network->ShowInterstitial(m_InterstitialEventsDummy, false);
}

bool AdsManagerBase::IsInterstitialPreviewing() const {
    const CorvaneSDKSlim::AdsInterstitialPreview* preview = m_InterstitialPreview.Get();
    // The flag alone is not enough: a preview destroyed or disabled in mid-count may never call
    // back, and the flag would then block full-screen ads for good.
    return m_IsInterstitialPreviewing && preview && preview->IsActiveAndEnabled();
}

void AdsManagerBase::ShowPreviewedInterstitial() {
    // Lowered first, so the countdown no longer counts as an open ad, whether the real ad follows
    // or is refused.
    m_IsInterstitialPreviewing = false;
    // Tested again because a preview that was inactive for a while did not block other requests,
    // so another ad may have opened since the countdown began.
    if (m_IsRewardVideoOpen || m_IsInterstitialOpen) {
        AdsLog::Refused("interstitial", m_InterstitialEventsDummy->PlacementId);
        return;
    }
    if (IMediationNetwork* network = MediationNetwork())
        network->ShowInterstitial(m_InterstitialEventsDummy, false);
}

// The way in for InterstitialHandler. The policy decides whether an ad is due; ShowInterstitial
// still applies its own gates, so a policy decision does not guarantee an ad.
void AdsManagerBase::ShowPolicyInterstitial() {
    ShowInterstitial({}, kNonePlacement, {}, {}, {});
}

void AdsManagerBase::LoadInterstitial() {
    // Uses the gates of ShowInterstitial, so nothing is loaded that could not be shown.
    if (!IsInit || !IsAdsMediationRemotelyEnabled() || !IsInterstitialRemotelyEnabled())
        return;
    if (IMediationNetwork* network = MediationNetwork()) {
        AdsLog::Request("interstitial load", kNonePlacement);
        network->LoadInterstitial();
    }
}

// A banner does not count as a full-screen ad, so an open video or interstitial does not stop it.
// IsBannerVisible follows the shown event, not this request.
void AdsManagerBase::ShowBanner(BannerEvents::BannerShown i_ShownCallback, const std::string& i_PlacementId,
                                BannerEvents::BannerHidden i_HiddenCallback,
                                BannerEvents::BannerFailed i_FailedCallback,
                                BannerEvents::BannerDestroyed i_DestroyedCallback) {
    if (!IsInit || !IsAdsMediationRemotelyEnabled() || !IsBannerRemotelyEnabled())
        return;
    IMediationNetwork* network = MediationNetwork();
    if (!network)
        return;
    AdsLog::Request("banner", i_PlacementId);
    m_BannerEventsDummy->ResetCallbacks(BannerEventsGlobal, std::move(i_ShownCallback),
                                        std::move(i_HiddenCallback), std::move(i_FailedCallback),
                                        std::move(i_DestroyedCallback), i_PlacementId);
    network->ShowBanner(m_BannerEventsDummy);
}

void AdsManagerBase::HideBanner() {
    // The remote switches are left out on purpose of the gate here: a banner already on screen can
    // still be hidden after its switch goes off.
    if (IMediationNetwork* network = MediationNetwork(); network && IsInit)
        network->HideBanner();
}

void AdsManagerBase::DestroyBanner() {
    if (IMediationNetwork* network = MediationNetwork(); network && IsInit)
        network->DestroyBanner();
}

// ---- level hooks and the interstitial decision

void AdsManagerBase::LevelCompleted() {
    // Only noted here; the ad decision waits for LevelLoaded. The value stays until the next
    // LevelCompleted or LevelFailed, as a load does not clear it.
    m_IsLevelCompleted = true;
}

void AdsManagerBase::LevelFailed() {
    m_IsLevelCompleted = false;
}

// No interstitial over an open full-screen ad, and none after a level that a rewarded video paid
// (its reward set the mark before this decision, also when it came late).
void AdsManagerBase::LevelLoaded() {
    StorageManager& storage = StorageManager::Instance();
    // The level that just ended: the one loaded before in this run, or at a launch the saved level
    // the game goes on with (a mark left on it by the last run still counts).
    const bool launch = m_LevelLoads == 0;
    // At a launch m_PlayingLevel is still -1, so the saved level stands in for it.
    const int ended = launch ? storage.CurrentLevel() : m_PlayingLevel;
    // A mark for another level does not count. With 12 in the save, the end of level 12 is paid
    // and the end of level 13 is not.
    const bool markedInSave = engine::Prefs::GetInt(kRewardVideoPaidLevelKey, -1) == ended;
    // The flag covers a reward earned in this run, even before any level was loaded; the save
    // covers one earned before a restart.
    const bool paid = m_IsRewardVideoShownOnThisLevel || markedInSave;
    if (!storage.IsFirstAttempt() && !paid && !IsFullScreenAdOpen()) {
        // If level 7 was won and the save already says 8, the policy runs with 7 and the save is
        // then put back to 8.
        if (m_IsLevelCompleted) {
            // The policy sees the number of the level just won.
            storage.CurrentLevel(storage.CurrentLevel() - 1);
            TryShowInterstitial(true);
            // Undoes the step down above. A return between the two would leave the player one
            // level back in the save.
            storage.CurrentLevel(storage.CurrentLevel() + 1);
        } else {
            TryShowInterstitial(false);
        }
    }
    // The mark is used up when its level ends. At a launch that level is only being resumed, so
    // the mark stays: with 12 marked, the launch load of 12 keeps it, and the next load skips the
    // ad and deletes it.
    if (markedInSave && !launch)
        engine::Prefs::DeleteKey(kRewardVideoPaidLevelKey);
    m_IsRewardVideoShownOnThisLevel = false;
    // Read after the level number was restored, so it holds the level now starting.
    m_PlayingLevel = storage.CurrentLevel();
    // Counted last, because the launch test above needs the old value. From here on a video asked
    // for during the previous level no longer matches the count.
    ++m_LevelLoads;
}

void AdsManagerBase::TryShowInterstitial(bool i_IsLevelCompleted) {
    using Type = CorvaneSDKSlim::InterstitialHandler::InterstitialType;
    // In time-based mode the outcome of the level plays no part.
    if (AdsRemote().IsInterstitialTimeBased())
        InterstitialHandler.TryShowInterstitial(Type::TimeBased);
    else
        InterstitialHandler.TryShowInterstitial(i_IsLevelCompleted ? Type::LevelCompleted
                                                                   : Type::LevelFailed);
}

// Asks for the time-based policy whatever mode the remote configuration has chosen.
void AdsManagerBase::ShowInterstitialTimedBased_Debug() {
    InterstitialHandler.TryShowInterstitial(CorvaneSDKSlim::InterstitialHandler::InterstitialType::TimeBased);
}

void AdsManagerBase::ShowInterstitialNormal_Debug() {
    InterstitialHandler.TryShowInterstitial(
        CorvaneSDKSlim::InterstitialHandler::InterstitialType::LevelCompleted);
}

// ---- bookkeeping on the app-wide events

void AdsManagerBase::onRewardVideoClosed(const std::string& /*i_Placement*/, bool i_IsRVSuccess) {
    // A video closed without its reward changes neither the count nor the cool-down.
    if (i_IsRVSuccess) {
        StorageManager& storage = StorageManager::Instance();
        storage.TotalVideosWatched(storage.TotalVideosWatched() + 1);
        // Overwrites the counter, as onInterstitialShown does, so the ad watched last decides the
        // wait and cool-downs do not add up.
        storage.InterstitialCoolDownCounter = AdsRemote().RewardVideoCoolDown.Value();
        // Marks the level even if no success event came before the close. After one, the second
        // call changes nothing.
        onRewardVideoRewarded();
    }
    onRewardVideoEnded();
}

// The reward marks the level the video was asked for in: a level loaded since then is not skipped.
void AdsManagerBase::onRewardVideoRewarded() {
    // Asked for at load count 5 and rewarded at 6, the video marks nothing. The starting value -1
    // means no request was recorded, and the mark is then set.
    if (m_RewardVideoRequestLoad >= 0 && m_RewardVideoRequestLoad != m_LevelLoads)
        return;
    m_IsRewardVideoShownOnThisLevel = true;
    // Before the first level load there is no level number to save, so only the flag is set. The
    // comparison spares a second write when the success and close events both arrive.
    if (m_PlayingLevel >= 0 && engine::Prefs::GetInt(kRewardVideoPaidLevelKey, -1) != m_PlayingLevel)
        engine::Prefs::SetInt(kRewardVideoPaidLevelKey, m_PlayingLevel);
}

// Called for a close and for a failure; repeating it does no harm.
void AdsManagerBase::onRewardVideoEnded() {
    m_IsRewardVideoOpen = false;
}

void AdsManagerBase::onInterstitialOpened() {
    // Raised by the adapter's open event and not by the request, so a request that never opens an
    // ad leaves nothing to clear.
    m_IsInterstitialOpen = true;
}

void AdsManagerBase::onInterstitialEnded() {
    m_IsInterstitialOpen = false;
}

void AdsManagerBase::onInterstitialShown(const std::string& /*i_Placement*/) {
    StorageManager& storage = StorageManager::Instance();
    // Counts the shown event, not the request, so refused or failed interstitials cost the player
    // no cool-down.
    storage.TotalInterstitialsWatched(storage.TotalInterstitialsWatched() + 1);
    storage.InterstitialCoolDownCounter = AdsRemote().InterstitialCoolDown.Value();
}

void AdsManagerBase::onBannerShown(const std::string& /*i_Placement*/) {
    // Set before the event is raised, so a panel that asks IsBannerVisible in its handler gets the
    // new state; hiding keeps the same order.
    m_IsBannerVisible = true;
    OnBannerShown.Raise();
}

void AdsManagerBase::onBannerHidden(const std::string& /*i_Placement*/) {
    m_IsBannerVisible = false;
    OnBannerHidden.Raise();
}

// ---- debug operations and pause

void AdsManagerBase::ShowRewardVideo_Debug() {
    // Passes the same gates as a real request; the result is dropped, so a refusal by a gate is
    // not reported to the caller.
    ShowRewardVideo(std::function<void()>{}, std::function<void()>{}, "Debug");
}

void AdsManagerBase::InvokeInterstitialShown() {
    ShowInterstitial({}, kNonePlacement, {}, {}, {});
}

void AdsManagerBase::InvokeBannerShown() {
    ShowBanner({}, kNonePlacement, {}, {}, {});
}

void AdsManagerBase::InvokeBannerHidden() {
    HideBanner();
}

void AdsManagerBase::InvokeDestroyBanner() {
    DestroyBanner();
}

void AdsManagerBase::ShowMediationDebugPanel() {
    if (IMediationNetwork* network = MediationNetwork())
        network->ShowMediationDebugger();
}

void AdsManagerBase::OnApplicationPause(bool i_Paused) {
    // Passed on without testing IsInit, so an adapter can receive a pause before its Init.
    if (IMediationNetwork* network = MediationNetwork())
        network->OnApplicationPause(i_Paused);
}

} // namespace CorvaneSDKSlim
