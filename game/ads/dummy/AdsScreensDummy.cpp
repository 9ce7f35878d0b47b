#include "game/ads/dummy/AdsScreensDummy.h"

#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/ads/mediation/IMediationNetwork.h"
#include "game/config/GameConfig.h"

namespace CorvaneSDKSlim {
namespace {

AdsMediation* DummySwitch() {
    GameConfig* config = GameConfig::Instance();
    return config ? &config->AdsMediation : nullptr;
}

IMediationNetwork* BoundNetwork() {
    return AdsManager::Instance().MediationNetwork();
}

void Hide(engine::GameObject* screen) {
    if (screen)
        screen->SetActive(false);
}

} // namespace

// Either source is enough. Without a config only the component's own flag counts.
bool AdsScreensDummy::m_IsAdsScreensDummyEnabled() const {
    const AdsMediation* ads = DummySwitch();
    return m_IsAdsScreensDummyEnabledEditor || (ads && ads->UseDummyAdsOnDevice());
}

void AdsScreensDummy::SetRefs() {
    engine::GameObject& self = gameObject();
    InterstitialScreen = self.FindDeepChild("InterstitialScreen");
    RewardVideoScreen = self.FindDeepChild("RewardVideoScreen");
    InterstitialScreenCloseButton = self.FindDeepChild<engine::Button>("InterstitialCloseButton");
    RewardVideoScreenCloseButton = self.FindDeepChild<engine::Button>("RewardVideoCloseButton");
    RewardVideoScreenFailButton = self.FindDeepChild<engine::Button>("RewardVideoFailButton");
}

// Missing children are no error here, because each use tests its reference first.
void AdsScreensDummy::OnLoaded(engine::LoadContext&) {
    SetRefs();
}

void AdsScreensDummy::Awake() {
    if (!InterstitialScreen && !RewardVideoScreen)
        SetRefs();
    // Remembered so that OnDestroy can put it back, whatever the test buttons did to the switch in
    // between.
    if (const AdsMediation* ads = DummySwitch())
        m_OriginalUseDummyAdsOnDeviceValue = ads->m_UseDummyAdsOnDevice;
    // Subscribed even while the switch is off, because this event is how a later change to on
    // reaches Register.
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Add(this,
                                                                    &AdsScreensDummy::OnDummySwitchChanged);
    Register();
}

// The listener goes first, so that restoring the switch below cannot make this dying object
// register again. The events are static and can outlive it, so handlers left behind would point to
// a destroyed object.
void AdsScreensDummy::OnDestroy() {
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Remove(
        this, &AdsScreensDummy::OnDummySwitchChanged);
    Unregister();
    if (AdsMediation* ads = DummySwitch())
        ads->SetForceUseDummyAdsOnDevice(m_OriginalUseDummyAdsOnDeviceValue);
}

void AdsScreensDummy::Register() {
    // The flag makes a second call harmless: without it each open event and click would be handled
    // twice.
    if (m_Registered || !m_IsAdsScreensDummyEnabled())
        return;
    AdsManagerBase::InterstitialEventsGlobal.OpenEvent.Add(this, &AdsScreensDummy::OnInterstitialOpened);
    AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Add(this, &AdsScreensDummy::OnRewardVideoOpened);
    if (engine::Button* b = InterstitialScreenCloseButton.Get())
        b->OnClick.Add(this, &AdsScreensDummy::OnInterstitialClose);
    if (engine::Button* b = RewardVideoScreenCloseButton.Get())
        b->OnClick.Add(this, &AdsScreensDummy::OnRewardVideoClose);
    if (engine::Button* b = RewardVideoScreenFailButton.Get())
        b->OnClick.Add(this, &AdsScreensDummy::OnRewardVideoFail);
    m_Registered = true;
}

void AdsScreensDummy::Unregister() {
    // Tests the flag and not the switch, which may already be off by the time the handlers have to
    // be removed.
    if (!m_Registered)
        return;
    AdsManagerBase::InterstitialEventsGlobal.OpenEvent.Remove(this, &AdsScreensDummy::OnInterstitialOpened);
    AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Remove(this, &AdsScreensDummy::OnRewardVideoOpened);
    if (engine::Button* b = InterstitialScreenCloseButton.Get())
        b->OnClick.Remove(this, &AdsScreensDummy::OnInterstitialClose);
    if (engine::Button* b = RewardVideoScreenCloseButton.Get())
        b->OnClick.Remove(this, &AdsScreensDummy::OnRewardVideoClose);
    if (engine::Button* b = RewardVideoScreenFailButton.Get())
        b->OnClick.Remove(this, &AdsScreensDummy::OnRewardVideoFail);
    m_Registered = false;
}

// Starts from a clean state for either value. Register still checks the switch itself, so a true
// value alone is not enough.
void AdsScreensDummy::OnDummySwitchChanged(bool i_Value) {
    Unregister();
    if (i_Value)
        Register();
}

void AdsScreensDummy::OnInterstitialOpened(const std::string&) {
    if (engine::GameObject* screen = InterstitialScreen.Get())
        screen->SetActive(true);
}

void AdsScreensDummy::OnRewardVideoOpened(const std::string&) {
    if (engine::GameObject* screen = RewardVideoScreen.Get())
        screen->SetActive(true);
}

// The screen is hidden before the result is simulated. If that result opens another ad straight
// away, its screen then stays up.
void AdsScreensDummy::OnInterstitialClose() {
    Hide(InterstitialScreen.Get());
    if (IMediationNetwork* network = BoundNetwork(); network && network->Interstitial())
        network->Interstitial()->SimulateShownSuccessAndClose();
}

// Reports the video as shown and closed, the successful ending; the fail button below takes the
// other path.
void AdsScreensDummy::OnRewardVideoClose() {
    Hide(RewardVideoScreen.Get());
    if (IMediationNetwork* network = BoundNetwork(); network && network->RewardVideo())
        network->RewardVideo()->SimulateShownSuccessAndClose();
}

// Ends the video through the simulated load failure, so the failing path can be tried without a
// real ad.
void AdsScreensDummy::OnRewardVideoFail() {
    Hide(RewardVideoScreen.Get());
    if (IMediationNetwork* network = BoundNetwork(); network && network->RewardVideo())
        network->RewardVideo()->SimulateFailedRewardVideoLoad();
}

} // namespace CorvaneSDKSlim
