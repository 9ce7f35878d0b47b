/*
 * Routes the game's ad calls to three child parts and carries the service's start-up through to
 * them. Awake finds the parts, UseClient hands over the service, and Init fills in the first
 * handlers before starting it. The ready event then comes back through the dispatcher to
 * onSdkInitializedEvent, which settles consent and schedules the parts. m_Events is the handler
 * table they share: the parts add to it, and PushClientEvents gives the whole set to the client
 * again.
 */
#include "game/ads/mediation/MAXMediation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ads/mediation/MAXParts.h"
#include "game/config/GameSettings.h"
#include "game/consent/ConsentRequest.h"
#include "game/menus/Screen_GDPR.h"

namespace CorvaneSDKSlim {

MAXMediation::MAXMediation() = default;
MAXMediation::~MAXMediation() = default;

void MAXMediation::Awake() {
    SetRefs();
}

void MAXMediation::OnDestroy() {
    // The event is reached without an instance, so the handler has to be taken off here or it
    // would stay registered after this component is gone.
    Screen_GDPR::OnAcceptButtonPressed.Remove(m_ConsentHandle);
    m_ConsentHandle = {};
    // Joins the service's thread while the dispatcher it hands work to still exists.
    m_Client.reset();
}

void MAXMediation::SetRefs() {
    // A part that is already set is kept, so references assigned beforehand survive and a repeated
    // call fills just the gaps.
    if (!m_MAXBanner)
        m_MAXBanner = gameObject().GetComponentInChildren<MAXBanner>(true);
    if (!m_MAXInterstitial)
        m_MAXInterstitial = gameObject().GetComponentInChildren<MAXInterstitial>(true);
    if (!m_MAXRewardVideo)
        m_MAXRewardVideo = gameObject().GetComponentInChildren<MAXRewardVideo>(true);
}

// Destroys any client held before. The new one receives the handlers gathered so far, while null
// leaves the adapter without a service.
void MAXMediation::UseClient(std::unique_ptr<IMediationClient> i_Client) {
    m_Client = std::move(i_Client);
    if (m_Client)
        m_Client->SetEvents(m_Events);
}

void MAXMediation::PushClientEvents() {
    if (m_Client)
        m_Client->SetEvents(m_Events);
}

void MAXMediation::Init(std::function<void()> i_InitializedCallback) {
    // Added before the client check, so the callback stays registered even when this call goes no
    // further.
    if (i_InitializedCallback)
        OnInitializedCallback.Add(std::move(i_InitializedCallback));
    if (!m_Client)
        return;
    engine::MainThreadDispatcher& dispatcher = GetWorld().Dispatcher();
    const engine::Ref<MAXMediation> self(this);
    // The handler may run on the service's thread, so it captures the dispatcher now and leaves
    // the Ref unresolved until the work runs.
    m_Events.SdkInitialized = [&dispatcher, self](eConsentDialogState i_State, double i_Due) {
        AtDue(dispatcher, self, i_Due,
              [i_State](MAXMediation& network) { network.onSdkInitializedEvent(i_State); });
    };
    // This assigns the slot instead of chaining, so Init has to come before
    // MAXInterstitial::Initialize, whose handler would otherwise be replaced.
    m_Events.InterstitialLoaded = [&dispatcher, self](const std::string&, double i_Due) {
        AtDue(dispatcher, self, i_Due,
              [](MAXMediation& network) { network.OnInterstitialAdReadyEvent.Raise(); });
    };
    // The handlers go in before InitializeSdk, so a ready event that comes at once still finds
    // them.
    PushClientEvents();
    const GameSettings* settings = GameSettings::Instance();
    m_Client->SetSdkKey(settings ? settings->AdsMediation.MAXSDKKey : std::string());
    m_Client->InitializeSdk();
}

// The service hears "consent given" only once it is: at once where consent does not apply (not
// asked for, ruled out for this user) or was given in an earlier run, else when the player accepts.
void MAXMediation::onSdkInitializedEvent(eConsentDialogState i_State) {
    if (ConsentRequest::IsNeeded(i_State)) {
        // The handle doubles as a flag: a second ready event does not register a second handler.
        // Registering before the request below means that even an immediate answer is heard.
        if (!m_ConsentHandle)
            m_ConsentHandle =
                Screen_GDPR::OnAcceptButtonPressed.Add([self = engine::Ref<MAXMediation>(this)] {
                    if (MAXMediation* network = self.Get(); network && network->m_Client)
                        network->m_Client->SetHasUserConsent(true);
                });
        ConsentRequest::RequestIfNeeded(i_State);
    } else {
        m_Client->SetHasUserConsent(true);
    }
    // Each offset counts from this event, not from the previous part: with m_DelayInit at 2 the
    // parts would start after 2, 7 and 11 seconds.
    const float delay = static_cast<float>(m_DelayInit);
    Invoke(
        "InitBanner", delay,
        [this] {
            if (MAXBanner* part = m_MAXBanner.Get())
                part->Initialize();
        },
        true);
    Invoke(
        "InitInterstitial", delay + 5,
        [this] {
            if (MAXInterstitial* part = m_MAXInterstitial.Get())
                part->Initialize();
        },
        true);
    Invoke(
        "InitRewardVideo", delay + 9,
        [this] {
            if (MAXRewardVideo* part = m_MAXRewardVideo.Get())
                part->Initialize();
        },
        true);
    // The adapter reports itself ready before the delayed parts have started. A banner asked for
    // in that gap still works, because MAXBanner::ShowBanner registers its own listeners.
    m_IsInit = true;
    OnInitializedCallback.Raise();
}

bool MAXMediation::IsInterstitialAvailable() const {
    const MAXInterstitial* part = m_MAXInterstitial.Get();
    return part && part->IsInterstitialAvailable();
}

bool MAXMediation::IsRewardVideoAvailable() const {
    const MAXRewardVideo* part = m_MAXRewardVideo.Get();
    return part && part->IsRewardVideoAvailable();
}

// The holder moves on to the part. Without a part the request is dropped and no event is raised on
// it.
void MAXMediation::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
    if (MAXBanner* part = m_MAXBanner.Get())
        part->ShowBanner(std::move(i_BannerEvents));
}

void MAXMediation::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                    bool i_IsDummyAd) {
    if (MAXInterstitial* part = m_MAXInterstitial.Get())
        part->ShowInterstitial(std::move(i_InterstitialEvents), i_IsDummyAd);
}

void MAXMediation::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd) {
    if (MAXRewardVideo* part = m_MAXRewardVideo.Get())
        part->ShowRewardVideo(std::move(i_RewardVideoEvents), i_IsDummyAd);
}

void MAXMediation::HideBanner() {
    if (MAXBanner* part = m_MAXBanner.Get())
        part->HideBanner();
}

void MAXMediation::DestroyBanner() {
    if (MAXBanner* part = m_MAXBanner.Get())
        part->DestroyBanner();
}

void MAXMediation::LoadInterstitial() {
    if (MAXInterstitial* part = m_MAXInterstitial.Get())
        part->LoadInterstitial();
}

void MAXMediation::ShowMediationDebugger() {
    if (m_Client)
        m_Client->ShowMediationDebugger();
}

void MAXMediation::OnApplicationPause(bool /*i_Pause*/) {}

IBanner* MAXMediation::Banner() {
    return m_MAXBanner.Get();
}

IInterstitial* MAXMediation::Interstitial() {
    return m_MAXInterstitial.Get();
}

IRewardVideo* MAXMediation::RewardVideo() {
    return m_MAXRewardVideo.Get();
}

} // namespace CorvaneSDKSlim
