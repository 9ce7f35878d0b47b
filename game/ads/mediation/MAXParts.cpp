/*
 * Implements the three ad formats on top of the client owned by the parent MAXMediation. A part
 * sends requests straight to that client and chains its handlers onto the network's shared event
 * table. A service event then passes through OnMain, OnMainWithCode or a similar lambda to the
 * dispatcher, and from there to the part's handler, which updates flags and tells the holder of
 * the latest request. The Simulate methods call the same handlers directly, without a service
 * event. Full-screen parts keep themselves stocked by asking for another load after a hide, a
 * failed display or, with a delay, a failed load.
 */
#include "game/ads/mediation/MAXParts.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ads/AdsLog.h"
#include "game/ads/AdsManager.h"
#include "game/ads/mediation/MAXAdUnits.h"
#include "game/ads/mediation/MAXMediation.h"

namespace CorvaneSDKSlim {
namespace {

// Searched for on every call, so a part stores no pointer to its network. The result is null for a
// part that has no adapter above it, and callers have to check.
MAXMediation* NetworkOf(const engine::Component& i_Part) {
    return i_Part.gameObject().GetComponentInParent<MAXMediation>();
}

// Null covers two cases: no network above the part, or a network that has no client, as before
// UseClient or after OnDestroy.
IMediationClient* ClientOf(const engine::Component& i_Part) {
    const MAXMediation* network = NetworkOf(i_Part);
    return network ? network->Client() : nullptr;
}

// Adds `mine` after whatever handler the event has.
template <class... A>
void Chain(std::function<void(A...)>& io_Slot, std::function<void(A...)> mine) {
    // Calling an empty std::function throws, so the first handler is stored alone instead of being
    // wrapped around nothing.
    if (!io_Slot) {
        io_Slot = std::move(mine);
        return;
    }
    // The arguments are passed on as plain copies or references, not moved, so the second handler
    // sees the same values as the first. Each further Chain adds another layer, and handlers run
    // in the order they were added.
    io_Slot = [before = std::move(io_Slot), mine = std::move(mine)](A... a) {
        before(a...);
        mine(a...);
    };
}

// A handler for a service event of (ad unit, due): runs `fn` on the part at the due frame.
template <class Part, class F>
std::function<void(const std::string&, double)> OnMain(Part& i_Part, F fn) {
    // The dispatcher is looked up at registration, because the returned handler may run on the
    // service's thread and must not touch the part there. The ad unit is ignored.
    return [&dispatcher = i_Part.GetWorld().Dispatcher(), self = engine::Ref<Part>(&i_Part),
            fn](const std::string&, double i_Due) { MAXMediation::AtDue(dispatcher, self, i_Due, fn); };
}

// The same for (ad unit, code, due).
template <class Part, class F>
std::function<void(const std::string&, int, double)> OnMainWithCode(Part& i_Part, F fn) {
    return [&dispatcher = i_Part.GetWorld().Dispatcher(), self = engine::Ref<Part>(&i_Part),
            fn](const std::string& i_AdUnit, int i_Code, double i_Due) {
        // The ad unit is captured by value: the work runs after the service's call has returned,
        // when the string it passed may be gone.
        MAXMediation::AtDue(dispatcher, self, i_Due,
                            [fn, i_AdUnit, i_Code](Part& part) { fn(part, i_AdUnit, i_Code); });
    };
}

template <class Holder, class Global>
void MakeSureHolderExists(std::shared_ptr<Holder>& io_Holder, const Global& i_Global) {
    // A request's own holder is kept. A missing one is replaced by a new holder wired to the
    // global events, so handlers can report even before the first request or after a null one.
    if (io_Holder)
        return;
    io_Holder = std::make_shared<Holder>();
    io_Holder->InjectCallBacks(i_Global, true);
}

// The placement sent with a banner or an interstitial: the request's, or the Android default.
std::string PlacementFor(const std::string& i_Requested, const std::string& i_AndroidPlacementId) {
    // With the interstitial's default, kNonePlacement becomes "interstitial_android", while a
    // request for "shop" stays "shop".
    return i_Requested == kNonePlacement ? i_AndroidPlacementId : i_Requested;
}

constexpr unsigned kMAXBannerBackground = 0xFFFFFFFFu;

} // namespace

double MAXRetryDelay(int i_Attempt) {
    // The cap is on the exponent, so a long run of failures cannot grow the result: attempt 50
    // still gives 2^4 = 16.
    return std::pow(2.0, std::min(i_Attempt, 4));
}

// ---- banner

void MAXBanner::Initialize() {
    Listen();
}

void MAXBanner::Listen() {
    MAXMediation* network = NetworkOf(*this);
    // The flag is set once a network has been found, so a part without one tries again at the next
    // request. It also keeps Initialize and ShowBanner from chaining the handlers twice.
    if (!network || m_IsListening)
        return;
    m_IsListening = true;
    Chain(network->ClientEvents().BannerLoaded,
          OnMain(*this, [](MAXBanner& part) { part.OnBannerAdLoadedEvent(MAXAdUnits::Banner()); }));
    Chain(network->ClientEvents().BannerLoadFailed,
          OnMainWithCode(*this, [](MAXBanner& part, const std::string& i_AdUnit, int i_Code) {
              part.OnBannerAdLoadFailedEvent(i_AdUnit, i_Code);
          }));
    network->PushClientEvents();
}

// The banner counts as shown once the service has loaded it: a strip that never fills must not
// raise "shown" (the upgrade bar would be lifted over nothing).
void MAXBanner::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
    m_BannerEventsDummy = std::move(i_BannerEvents);
    // Needed before PlacementId is read below, since the caller may have passed null.
    EnsureHolder();
    IMediationClient* client = ClientOf(*this);
    if (!client)
        return;
    Listen();
    const std::string unit = MAXAdUnits::Banner();
    // Any earlier banner of this unit goes first, so the request starts from a new one with its
    // own placement.
    client->DestroyBanner(unit);
    client->CreateBanner(unit, eBannerPosition::BottomCenter);
    client->SetBannerBackgroundColor(unit, kMAXBannerBackground);
    client->SetBannerPlacement(unit, PlacementFor(m_BannerEventsDummy->PlacementId, AndroidPlacementId));
    // Set before the client is asked, because OnBannerAdLoadedEvent ignores a load while this is
    // false. m_IsShowing keeps its value: if an earlier banner was showing and this load fails,
    // the failure handler still reports it hidden.
    m_IsLoading = true;
    client->ShowBanner(unit);
}

void MAXBanner::HideBanner() {
    if (IMediationClient* client = ClientOf(*this))
        client->HideBanner(MAXAdUnits::Banner());
    EnsureHolder();
    // Clearing m_IsLoading makes a load still under way count for nothing when it arrives, so a
    // hidden banner is not reported as shown.
    m_IsLoading = m_IsShowing = false;
    m_BannerEventsDummy->OnHidden();
}

void MAXBanner::DestroyBanner() {
    if (IMediationClient* client = ClientOf(*this))
        client->DestroyBanner(MAXAdUnits::Banner());
    EnsureHolder();
    m_IsLoading = m_IsShowing = false;
    // Destroying raises both events, so a listener that follows just OnHidden also learns that the
    // strip is gone.
    m_BannerEventsDummy->OnDestroyed();
    m_BannerEventsDummy->OnHidden();
}

void MAXBanner::SimulateFailedBannerLoad() {
    EnsureHolder();
    // Runs the real failure path, including its state changes: a banner marked as showing is
    // reported hidden too.
    OnBannerAdLoadFailedEvent(MAXAdUnits::Banner(), 100);
}

void MAXBanner::OnBannerAdLoadedEvent(const std::string& /*i_AdUnit*/) {
    // This also drops repeated load events. The first one clears the flag, so one request raises
    // OnShown at most once.
    if (!m_IsLoading)
        return; // hidden or destroyed before it filled
    m_IsLoading = false;
    m_IsShowing = true;
    EnsureHolder();
    m_BannerEventsDummy->OnShown();
}

// A failed load leaves no banner: one that showed before is gone from the strip as well.
void MAXBanner::OnBannerAdLoadFailedEvent(const std::string& i_AdUnit, int i_Code) {
    EnsureHolder();
    // Read before the next line clears it. A banner that was showing gives OnFailed and then
    // OnHidden; one that was still loading gives OnFailed alone.
    const bool wasShowing = m_IsShowing;
    m_IsLoading = m_IsShowing = false;
    m_BannerEventsDummy->OnFailed(IAdNetworkError(i_Code, i_AdUnit));
    if (wasShowing)
        m_BannerEventsDummy->OnHidden();
}

void MAXBanner::EnsureHolder() {
    MakeSureHolderExists(m_BannerEventsDummy, AdsManagerBase::BannerEventsGlobal);
}

// ---- interstitial

void MAXInterstitial::Initialize() {
    // Meant to run once per part: there is no listening flag here, and a second call would chain
    // the handlers again and handle each event twice. No first load is requested; that comes from
    // LoadInterstitial or from a show with nothing ready.
    MAXMediation* network = NetworkOf(*this);
    if (!network)
        return;
    MediationClientEvents& events = network->ClientEvents();
    Chain(events.InterstitialLoaded,
          OnMain(*this, [](MAXInterstitial& part) { part.OnInterstitialLoadedEvent(); }));
    Chain(events.InterstitialLoadFailed,
          OnMainWithCode(*this, [](MAXInterstitial& part, const std::string& i_AdUnit, int i_Code) {
              part.OnInterstitialLoadFailedEvent(i_AdUnit, i_Code);
          }));
    Chain(events.InterstitialDisplayFailed,
          OnMainWithCode(*this, [](MAXInterstitial& part, const std::string& i_AdUnit, int i_Code) {
              part.OnInterstitialAdFailedToDisplayEvent(i_AdUnit, i_Code);
          }));
    Chain(events.InterstitialDisplayed,
          OnMain(*this, [](MAXInterstitial& part) { part.OnInterstitialDisplayedEvent(); }));
    Chain(events.InterstitialHidden,
          OnMain(*this, [](MAXInterstitial& part) { part.OnInterstitialHiddenEvent(); }));
    network->PushClientEvents();
}

bool MAXInterstitial::IsInterstitialAvailable() const {
    const IMediationClient* client = ClientOf(*this);
    return client && client->IsInterstitialReady(MAXAdUnits::Interstitial());
}

void MAXInterstitial::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                       bool i_IsDummyAd) {
    m_InterstitialEventsDummy = std::move(i_InterstitialEvents);
    EnsureHolder();
    if (!i_IsDummyAd) {
        // With nothing ready the request turns into a load and ends there. OnOpened is not raised,
        // and the ad is not shown when the load completes, so the caller has to ask again.
        if (!IsInterstitialAvailable()) {
            LoadInterstitial();
            return;
        }
        if (IMediationClient* client = ClientOf(*this))
            client->ShowInterstitial(
                MAXAdUnits::Interstitial(),
                PlacementFor(m_InterstitialEventsDummy->PlacementId, AndroidPlacementId));
    }
    // Raised as soon as the show is requested; OnShownSuccess follows when the displayed event
    // arrives. A dummy ad reaches this line without touching the client.
    m_InterstitialEventsDummy->OnOpened();
}

void MAXInterstitial::LoadInterstitial() {
    if (IMediationClient* client = ClientOf(*this))
        client->LoadInterstitial(MAXAdUnits::Interstitial());
}

void MAXInterstitial::SimulateShownSuccessAndClose() {
    EnsureHolder();
    // Displayed before hidden, so the mute is followed by its unmute. The hidden handler also asks
    // the client for a real load.
    OnInterstitialDisplayedEvent();
    OnInterstitialHiddenEvent();
}

void MAXInterstitial::SimulateFailedInterstitialLoad() {
    EnsureHolder();
    // Counts like a real failure: it raises m_RetryAttempt and schedules a real load.
    OnInterstitialLoadFailedEvent(MAXAdUnits::Interstitial(), 100);
}

void MAXInterstitial::OnInterstitialLoadedEvent() {
    m_RetryAttempt = 0;
    AdsLog::Loaded("interstitial");
}

void MAXInterstitial::OnInterstitialLoadFailedEvent(const std::string& /*i_AdUnit*/, int i_Code) {
    // Raised before the delay is worked out, so the first failure waits MAXRetryDelay(1) = 2
    // seconds and the third 8. The holder is not told; the failure is logged and retried.
    ++m_RetryAttempt;
    m_RetryDelay = MAXRetryDelay(m_RetryAttempt);
    AdsLog::LoadFailed("interstitial", i_Code, m_RetryDelay);
    Invoke(
        "LoadInterstitial", static_cast<float>(m_RetryDelay), [this] { LoadInterstitial(); }, true);
}

void MAXInterstitial::OnInterstitialDisplayedEvent() {
    EnsureHolder();
    m_InterstitialEventsDummy->OnShownSuccess();
    m_Audio.MuteAll(gameObject().GetScene());
}

void MAXInterstitial::OnInterstitialAdFailedToDisplayEvent(const std::string& i_AdUnit, int i_Code) {
    EnsureHolder();
    m_InterstitialEventsDummy->OnShownFailed(IAdNetworkError(i_Code, i_AdUnit));
    // Asked for at once and without changing m_RetryAttempt: the backoff belongs to failed loads,
    // not failed displays.
    LoadInterstitial();
}

void MAXInterstitial::OnInterstitialHiddenEvent() {
    // Comes first, so the next ad is already requested when the OnClosed callbacks run.
    LoadInterstitial();
    EnsureHolder();
    m_InterstitialEventsDummy->OnClosed();
    m_Audio.UnmuteAll();
}

void MAXInterstitial::EnsureHolder() {
    MakeSureHolderExists(m_InterstitialEventsDummy, AdsManagerBase::InterstitialEventsGlobal);
}

// ---- rewarded video

void MAXRewardVideo::Initialize() {
    // Like the interstitial's, this chains without a guard and is meant to run once per part.
    MAXMediation* network = NetworkOf(*this);
    if (!network)
        return;
    MediationClientEvents& events = network->ClientEvents();
    Chain(events.RewardedLoaded, OnMain(*this, [](MAXRewardVideo& part) { part.OnRewardedAdLoadedEvent(); }));
    Chain(events.RewardedLoadFailed,
          OnMainWithCode(*this, [](MAXRewardVideo& part, const std::string& i_AdUnit, int i_Code) {
              part.OnRewardedAdLoadFailedEvent(i_AdUnit, i_Code);
          }));
    Chain(events.RewardedDisplayFailed,
          OnMainWithCode(*this, [](MAXRewardVideo& part, const std::string& i_AdUnit, int i_Code) {
              part.OnRewardedAdFailedToDisplayEvent(i_AdUnit, i_Code);
          }));
    Chain(events.RewardedDisplayed,
          OnMain(*this, [](MAXRewardVideo& part) { part.OnRewardedAdDisplayedEvent(); }));
    // Clicked: nothing.
    Chain(events.RewardedRewardReceived,
          std::function<void(const std::string&, const std::string&, int, double)>(
              [&dispatcher = GetWorld().Dispatcher(), self = engine::Ref<MAXRewardVideo>(this)](
                  const std::string&, const std::string&, int, double i_Due) {
                  // The reward's details are dropped here. The holder learns just that a reward
                  // was earned.
                  MAXMediation::AtDue(dispatcher, self, i_Due,
                                      [](MAXRewardVideo& part) { part.OnRewardedAdReceivedRewardEvent(); });
              }));
    // The close goes out k_CloseDelay after the hidden event is due, on the service's thread as the
    // event arrives; the next load is asked for at the hidden event's frame.
    Chain(events.RewardedHidden,
          std::function<void(const std::string&, double)>(
              [&dispatcher = GetWorld().Dispatcher(),
               self = engine::Ref<MAXRewardVideo>(this)](const std::string&, double i_Due) {
                  MAXMediation::AtDue(dispatcher, self, i_Due,
                                      [](MAXRewardVideo& part) { part.OnRewardedAdHiddenEvent(); });
                  // For a hidden event due at 10.00 the load is requested at 10.00 and the close
                  // reported at 10.05, so a reward due at 10.02 still makes it a success.
                  MAXMediation::AtDue(dispatcher, self, i_Due + k_CloseDelay,
                                      [](MAXRewardVideo& part) { part.ReportClose(); });
              }));
    network->PushClientEvents();
    // Asked for after the handlers are in place, so the outcome is heard and a failure starts the
    // retries.
    LoadRewardVideo();
}

bool MAXRewardVideo::IsRewardVideoAvailable() const {
    const IMediationClient* client = ClientOf(*this);
    return client && client->IsRewardedAdReady(MAXAdUnits::RewardVideo());
}

void MAXRewardVideo::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                                     bool i_IsDummyAd) {
    m_RewardVideoEventsDummy = std::move(i_RewardVideoEvents);
    EnsureHolder();
    // A dummy video is just opened: the audio stays muted until ReportClose, which
    // SimulateShownSuccessAndClose schedules.
    if (i_IsDummyAd) {
        OnRewardedAdDisplayedEvent();
        return;
    }
    // Unlike the interstitial, this neither loads nor reports anything when no video is ready, so
    // callers should check availability first. Loads are requested by Initialize, the hidden and
    // failure handlers, and the retries.
    if (!IsRewardVideoAvailable())
        return;
    // OnOpened is left to the displayed event, and the placement goes out as requested, with no
    // default put in.
    if (IMediationClient* client = ClientOf(*this))
        client->ShowRewardedAd(MAXAdUnits::RewardVideo(), m_RewardVideoEventsDummy->PlacementId);
}

void MAXRewardVideo::LoadRewardVideo() {
    if (IMediationClient* client = ClientOf(*this))
        client->LoadRewardedAd(MAXAdUnits::RewardVideo());
}

void MAXRewardVideo::SimulateShownSuccessAndClose() {
    EnsureHolder();
    // The reward comes first, so the close that follows reports success. CloseLater is called
    // separately because the hidden handler itself just requests the next load.
    OnRewardedAdReceivedRewardEvent();
    OnRewardedAdHiddenEvent();
    CloseLater();
}

void MAXRewardVideo::SimulateFailedRewardVideoLoad() {
    EnsureHolder();
    // Takes the display failure path, so the holder hears OnFailed and then OnClosed, and a new
    // load is requested without delay.
    OnRewardedAdFailedToDisplayEvent(MAXAdUnits::RewardVideo(), 100);
}

void MAXRewardVideo::CloseLater() {
    GetWorld().Dispatcher().Enqueue(
        [self = engine::Ref<MAXRewardVideo>(this)] {
            if (MAXRewardVideo* part = self.Get())
                part->ReportClose();
        },
        k_CloseDelay);
}

void MAXRewardVideo::OnRewardedAdLoadedEvent() {
    m_RetryAttempt = 0;
    AdsLog::Loaded("rewarded");
}

void MAXRewardVideo::OnRewardedAdLoadFailedEvent(const std::string& /*i_AdUnit*/, int i_Code) {
    ++m_RetryAttempt;
    m_RetryDelay = MAXRetryDelay(m_RetryAttempt);
    AdsLog::LoadFailed("rewarded", i_Code, m_RetryDelay);
    Invoke(
        "LoadRewardVideo", static_cast<float>(m_RetryDelay), [this] { LoadRewardVideo(); }, true);
}

void MAXRewardVideo::OnRewardedAdDisplayedEvent() {
    EnsureHolder();
    m_Audio.MuteAll(gameObject().GetScene());
    m_RewardVideoEventsDummy->OnOpened();
}

void MAXRewardVideo::OnRewardedAdReceivedRewardEvent() {
    EnsureHolder();
    // Remembered until ReportClose, which passes it to OnClosed; the reward alone does not end the
    // video.
    m_IsRVSuccess = true;
    m_RewardVideoEventsDummy->OnSuccess();
}

void MAXRewardVideo::OnRewardedAdFailedToDisplayEvent(const std::string& i_AdUnit, int i_Code) {
    EnsureHolder();
    m_RewardVideoEventsDummy->OnFailed(IAdNetworkError(i_Code, i_AdUnit));
    // A video that never showed never hides: it is closed here, unrewarded, so the caller that
    // was told the video started hears how it ended.
    ReportClose();
    LoadRewardVideo();
}

void MAXRewardVideo::OnRewardedAdHiddenEvent() {
    LoadRewardVideo();
}

void MAXRewardVideo::ReportClose() {
    EnsureHolder();
    // Read and cleared before the callback, so a video started from inside OnClosed begins
    // unrewarded and cannot inherit this result.
    const bool success = m_IsRVSuccess;
    m_IsRVSuccess = false;
    m_RewardVideoEventsDummy->OnClosed(success);
    m_Audio.UnmuteAll();
}

void MAXRewardVideo::EnsureHolder() {
    MakeSureHolderExists(m_RewardVideoEventsDummy, AdsManagerBase::RewardVideoEventsGlobal);
}

} // namespace CorvaneSDKSlim
