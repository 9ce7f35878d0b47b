/*
 * Wires a panel of ad test buttons to their handlers and keeps it hidden until a run of quick taps
 * opens it. OnLoaded finds the children; Awake then connects the clicks, hides the panel and saves
 * the label's format. From there on control comes from clicks: ordinary requests go through the
 * ads manager, while forced failures go straight to the parts of the network it is bound to. The
 * tap handler counts down a counter that Open and Close both set back.
 */
#include "game/ads/debug/AdsDebugButtons.h"

#include "engine/core/Log.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/mediation/IMediationNetwork.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/config/GameConfig.h"
#include "game/remoteconfig/RemoteSettingsManager.h"

namespace CorvaneSDKSlim {
namespace {

IMediationNetwork* DebugNetwork() {
    return AdsManager::Instance().MediationNetwork();
}

// Without a config the dummy ads count as off, so the label then reads "False".
bool DummyAdsOn() {
    const GameConfig* config = GameConfig::Instance();
    return config && config->AdsMediation.UseDummyAdsOnDevice();
}

// The format with its first "{0}" replaced by the value.
std::string WithValue(const std::string& i_Format, const char* i_Value) {
    std::string out = i_Format;
    // The mark is three characters long: "Dummy ads: {0}" with "True" gives "Dummy ads: True". A
    // format without the mark comes back unchanged.
    if (const auto at = out.find("{0}"); at != std::string::npos)
        out.replace(at, 3, i_Value);
    return out;
}

} // namespace

void AdsDebugButtons::SetRefs() {
    Panel = gameObject().FindDeepChild("Panel");
    ForceDummyAds = gameObject().FindDeepChild<engine::Text>("ForceDummyAdsText");
}

// Only the panel is required. The label may be missing, because ShowDummyAdsLabel skips a null
// text.
void AdsDebugButtons::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!Panel)
        context.Fail("the ads debug buttons need a child \"Panel\"");
}

void AdsDebugButtons::Awake() {
    if (!Panel)
        SetRefs();
    // The buttons of the template, by name; a missing one is skipped.
    using Operation = void (AdsDebugButtons::*)();
    const std::pair<const char*, Operation> buttons[] = {
        {"OpenArea", &AdsDebugButtons::TryOpenTestSuiteClicked},
        {"CloseButton", &AdsDebugButtons::Close},
        {"MediationDebugButton", &AdsDebugButtons::ShowMediationDebugPanel},
        {"ForceDummyAdsButton", &AdsDebugButtons::ToggleForceDummyAdsLabel},
        {"ShowBannerButton", &AdsDebugButtons::TestShowBanner},
        {"FailBannerButton", &AdsDebugButtons::TestFailBanner},
        {"HideBannerButton", &AdsDebugButtons::TestHideBanner},
        {"DestroyBannerButton", &AdsDebugButtons::TestDestroyBanner},
        {"LoadInterstitialButton", &AdsDebugButtons::TestLoadInterstitial},
        {"ShowInterstitialButton", &AdsDebugButtons::TestShowInterstitial},
        {"FailInterstitialButton", &AdsDebugButtons::TestFailInterstitial},
        {"ShowRewardVideoButton", &AdsDebugButtons::TestShowRewardVideo},
        {"FailRewardVideoButton", &AdsDebugButtons::TestFailShowRewardVideo}};
    for (const auto& [name, operation] : buttons)
        if (auto* button = gameObject().FindDeepChild<engine::Button>(name))
            button->OnClick.Add(this, operation);
    if (engine::GameObject* panel = Panel.Get())
        panel->SetActive(false);
    // The label's own text serves as the format unless the content gave one. It has to be saved
    // before the first ShowDummyAdsLabel, which overwrites the text and with it the "{0}" that
    // later updates need.
    if (engine::Text* label = ForceDummyAds.Get(); label && m_ForceDummyAdsFormat.empty())
        m_ForceDummyAdsFormat = label->GetText();
}

bool AdsDebugButtons::IsOpen() const {
    const engine::GameObject* panel = Panel.Get();
    return panel && panel->ActiveSelf();
}

// With the default of 5, the first tap sets the counter to 4 and the next three quick taps lower
// it to 3, 2 and 1. The fifth finds 1 and opens the panel. A tap that comes too late starts a new
// run and counts as its first tap.
void AdsDebugButtons::TryOpenTestSuiteClicked() {
    // The editor also allows it; this build never runs inside one.
    if (!kIsDevelopmentBuild ||
        !RemoteSettingsManager::Instance().FirebaseRemoteConfig.IsTestSuiteEnabled.Value())
        return;
    const float now = GetWorld().Time().RealtimeSinceStartup();
    // A negative time means no tap has been counted yet, so the first one goes to the else branch
    // and starts a run.
    if (m_TimeFromLastClick >= 0 &&
        now - m_TimeFromLastClick <= AllowedLastClickDeltaTime + engine::kTimeEpsilon) {
        // The counter is lowered before Open runs, so the full count that Open puts back is not
        // reduced by this tap.
        if (ClickCounter-- <= 1)
            Open();
    } else {
        ClickCounter = ClickCounterDefault - 1;
    }
    m_TimeFromLastClick = now;
}

void AdsDebugButtons::Open() {
    if (engine::GameObject* panel = Panel.Get())
        panel->SetActive(true);
    ClickCounter = ClickCounterDefault;
    // The switch can change while the panel is closed, so the label is written afresh at each
    // opening.
    ShowDummyAdsLabel(ForceDummyAds.Get());
    AnalyticsManager::Instance().LogEvent("TestSuite", "ShowingAdsDebugButtons", "None", 0);
}

void AdsDebugButtons::Close() {
    if (engine::GameObject* panel = Panel.Get())
        panel->SetActive(false);
    ClickCounter = ClickCounterDefault;
}

// Builds the text from the saved format each time, not from what the label shows now, so it can be
// repeated without losing the mark.
void AdsDebugButtons::ShowDummyAdsLabel(engine::Text* i_Text) const {
    if (i_Text)
        i_Text->SetText(WithValue(m_ForceDummyAdsFormat, DummyAdsOn() ? "True" : "False"));
}

void AdsDebugButtons::ShowMediationDebugPanel() {
    AdsManager::Instance().ShowMediationDebugPanel();
}

// Flips the switch first and then reads it back for the label, so the text shows the value the
// config really holds.
void AdsDebugButtons::ToggleForceDummyAds(engine::Text* i_Text) {
    if (GameConfig* config = GameConfig::Instance())
        config->AdsMediation.ToggleForceUseDummyAdsOnDevice();
    ShowDummyAdsLabel(i_Text);
}

void AdsDebugButtons::ToggleForceDummyAdsLabel() {
    ToggleForceDummyAds(ForceDummyAds.Get());
}

void AdsDebugButtons::TestShowBanner() {
    AdsManager::Instance().ShowBanner({}, kNonePlacement, {}, {}, {});
}

// Failures are simulated on the network's banner part, so nothing happens while no network is
// bound or it has no banner.
void AdsDebugButtons::TestFailBanner() {
    if (IMediationNetwork* network = DebugNetwork(); network && network->Banner())
        network->Banner()->SimulateFailedBannerLoad();
}

void AdsDebugButtons::TestHideBanner() {
    AdsManager::Instance().HideBanner();
}

void AdsDebugButtons::TestDestroyBanner() {
    AdsManager::Instance().DestroyBanner();
}

void AdsDebugButtons::TestLoadInterstitial() {
    AdsManager::Instance().LoadInterstitial();
}

void AdsDebugButtons::TestShowInterstitial() {
    AdsManager::Instance().ShowInterstitial({}, kNonePlacement, {}, {}, {});
}

void AdsDebugButtons::TestFailInterstitial() {
    if (IMediationNetwork* network = DebugNetwork(); network && network->Interstitial())
        network->Interstitial()->SimulateFailedInterstitialLoad();
}

void AdsDebugButtons::TestShowRewardVideo() {
    // The callback is deliberately empty: the test passes a callable but does nothing with the
    // result.
    AdsManager::Instance().ShowRewardVideo([](const std::string&) {}, "TestPlacement", {}, {}, {});
}

void AdsDebugButtons::TestFailShowRewardVideo() {
    if (IMediationNetwork* network = DebugNetwork(); network && network->RewardVideo())
        network->RewardVideo()->SimulateFailedRewardVideoLoad();
}

} // namespace CorvaneSDKSlim
