// The mediation tester: its screen toggle, the load retries after failures (2, 4, ... 64 s, then
// 64 s every time) and the show and banner buttons, against a service that answers when told; and
// its template, whose buttons for every format reach the ads manager and the adapter's simulated
// outcomes.
#include <gtest/gtest.h>

#include "game/ads/mediation/MAXErrorCodes.h"

#include <filesystem>
#include <optional>

#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/debug/MediationTester.h"
#include "game/boot/GameComponents.h"
#include "tests/game/ads/AdsTestWorld.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// Records what the tester asks; the test raises the service's events itself.
class ScriptedService final : public IMediationClient {
public:
    explicit ScriptedService(const engine::Clock& i_Clock) : m_Clock(i_Clock) {}
    // The callbacks the tester registered. Tests call them directly to play the service's answers.
    MediationClientEvents events;
    std::vector<double> interstitialLoads;
    std::vector<std::string> calls;
    // One flag answers for both interstitials and rewarded ads. Setting it raises no event, so the
    // tester learns of it only by asking.
    bool ready = false;

    void SetEvents(MediationClientEvents i_Events) override { events = std::move(i_Events); }
    void SetSdkKey(const std::string&) override {}
    // Only noted: initialisation does not finish until a test raises SdkInitialized itself.
    void InitializeSdk() override { calls.push_back("init"); }
    void SetHasUserConsent(bool) override {}
    void ShowMediationDebugger() override { calls.push_back("debugger"); }
    void LoadInterstitial(const std::string&) override {
        // Loads are kept as times, apart from the calls list, because the retry test measures the
        // gaps between them. It is the same unscaled clock that TesterWorld::Now reads, so the two
        // can be subtracted.
        interstitialLoads.push_back(m_Clock.UnscaledTimeAsDouble());
    }
    bool IsInterstitialReady(const std::string&) const override { return ready; }
    void ShowInterstitial(const std::string&, const std::string&) override {
        calls.push_back("show interstitial");
    }
    void LoadRewardedAd(const std::string&) override { calls.push_back("load rewarded"); }
    bool IsRewardedAdReady(const std::string&) const override { return ready; }
    void ShowRewardedAd(const std::string&, const std::string&) override { calls.push_back("show rewarded"); }
    void CreateBanner(const std::string&, eBannerPosition) override { calls.push_back("create banner"); }
    void SetBannerBackgroundColor(const std::string&, unsigned) override {}
    void SetBannerPlacement(const std::string&, const std::string&) override {}
    void ShowBanner(const std::string&) override { calls.push_back("show banner"); }
    void HideBanner(const std::string&) override { calls.push_back("hide banner"); }
    void DestroyBanner(const std::string&) override {}

private:
    // A reference, so each load is stamped with the world's time at that moment and not with the
    // time the service was made.
    const engine::Clock& m_Clock;
};

// A tester on a hand-built screen, already initialised when the constructor ends. The constructor
// passes the tester none of the buttons and texts, so their object names matter, and they are all
// created before the tester is added.
struct TesterWorld {
    bt_test::CoreTestWorld env;
    MediationTester* tester = nullptr;
    ScriptedService* service = nullptr;
    engine::Button *toggle = nullptr, *showInterstitial = nullptr, *showBanner = nullptr;
    engine::Text* status = nullptr;
    engine::GameObject* screen = nullptr;

    TesterWorld() {
        engine::Scene& scene = env.Scene();
        auto& root = scene.CreateGameObject("MediationTester");
        toggle = scene.CreateGameObject("Toggle Button", &root).AddComponent<engine::Button>();
        screen = &scene.CreateGameObject("Screen", &root);
        showInterstitial =
            scene.CreateGameObject("ShowInterstitialButton", screen).AddComponent<engine::Button>();
        auto& banner = scene.CreateGameObject("ShowBannerButton", screen);
        showBanner = banner.AddComponent<engine::Button>();
        scene.CreateGameObject("Label", &banner).AddComponent<engine::Text>()->SetText("Show Banner");
        status = scene.CreateGameObject("InterstitialStatusText", screen).AddComponent<engine::Text>();
        tester = root.AddComponent<MediationTester>();
        auto client = std::make_unique<ScriptedService>(env.world->Time());
        // The raw pointer is taken before the move empties client. The service belongs to the
        // tester from then on, and the tests reach it only through this pointer.
        service = client.get();
        tester->UseClient(std::move(client));
        // This frame lets the tester start, register its callbacks and ask for initialisation;
        // only then is there an SdkInitialized callback to raise. The frame after it lets the
        // tester act on the answer, which is when the first loads are asked for. The tests below
        // keep the same order: raise a service event, run a frame, then read the result.
        env.world->Frame();
        service->events.SdkInitialized(eConsentDialogState::DoesNotApply, 0);
        env.world->Frame();
    }
    double Now() const { return env.world->Time().UnscaledTimeAsDouble(); }
};

TEST(MediationTesterTest, TheToggleShowsAndHidesTheScreen) {
    TesterWorld w;
    EXPECT_FALSE(w.screen->ActiveSelf()) << "hidden at wake-up";
    w.toggle->OnClick.Raise();
    EXPECT_TRUE(w.screen->ActiveSelf());
    w.toggle->OnClick.Raise();
    EXPECT_FALSE(w.screen->ActiveSelf());
    // The start-up calls alone: neither press of the toggle asks the service for anything. The
    // first interstitial load is missing here because it goes into interstitialLoads.
    EXPECT_EQ(w.service->calls, (std::vector<std::string>{"init", "load rewarded", "create banner"}));
}

TEST(MediationTesterTest, ALoadFailureShowsTheServicesNameForItsCode) {
    // The last code has no name and comes back as its own digits, whereas -1 does have one,
    // "Unspecified".
    const std::pair<int, const char*> cases[] = {{204, "NoFill"},         {-1009, "NoNetwork"},
                                                 {-5001, "AdLoadFailed"}, {-23, "FullscreenAdAlreadyShowing"},
                                                 {-1, "Unspecified"},     {12345, "12345"}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(MAXErrorCodeName(code), name) << code;
    TesterWorld w;
    w.service->events.InterstitialLoadFailed("unit", -1009, w.Now());
    w.env.world->Frame();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The line about the retry that follows the name is left to the next test.
    EXPECT_EQ(w.status->GetText().rfind("Load failed: NoNetwork\n", 0), 0u) << w.status->GetText();
}

TEST(MediationTesterTest, FailedLoadsAreRetriedAfterDoublingWaitsUpTo64Seconds) {
    TesterWorld w;
    ASSERT_EQ(w.service->interstitialLoads.size(), 1u) << "the first load at initialisation";
    EXPECT_EQ(w.status->GetText(), "Loading...");
    // Eight failures in a row. The wait is 2 to the power of the failure's number, from 2 s for
    // the first to 64 s for the sixth; the seventh and eighth would give 128 and 256 s and show
    // that the wait stays at 64 s.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (double wait : expected) {
        const double failedAt = w.Now();
        w.service->events.InterstitialLoadFailed("unit", 204, failedAt);
        w.env.world->Frame();
        EXPECT_EQ(w.status->GetText(),
                  "Load failed: NoFill\nRetrying in " + std::to_string(int(wait)) + "s...")
            << "the code's name, not its number";
        // Counted after the frame that handled the failure. Even the shortest wait is 2 s, so the
        // retry cannot have been made yet and the loop below sees it as the next load.
        const size_t loads = w.service->interstitialLoads.size();
        // The limit of 100 s lies above the longest wait of 64 s. A retry that never comes ends
        // the loop and fails the assertion after it, where the test would otherwise hang.
        while (w.service->interstitialLoads.size() == loads && w.Now() < failedAt + 100)
            w.env.world->Frame();
        ASSERT_GT(w.service->interstitialLoads.size(), loads) << "retry after " << wait;
        // A retry can only happen on a frame, so it comes a little after the exact wait; 0.05 s
        // allows three frames of 1/60 s.
        EXPECT_NEAR(w.service->interstitialLoads.back() - failedAt, wait, 0.05) << "retry after " << wait;
    }
    w.service->events.InterstitialLoaded("unit", w.Now());
    w.env.world->Frame();
    EXPECT_EQ(w.status->GetText(), "Loaded");
    // A successful load clears the count, so the 64 s wait reached above does not carry over to a
    // later failure.
    EXPECT_EQ(w.tester->interstitialRetryAttempt, 0);
}

TEST(MediationTesterTest, ShowsWhenReadyAndTogglesTheBanner) {
    TesterWorld w;
    // The service is not ready yet, so the press only changes the status text.
    w.showInterstitial->OnClick.Raise();
    EXPECT_EQ(w.status->GetText(), "Ad not ready");
    w.service->ready = true;
    w.showInterstitial->OnClick.Raise();
    EXPECT_EQ(w.status->GetText(), "Showing");
    w.showBanner->OnClick.Raise();
    w.showBanner->OnClick.Raise();
    const auto& calls = w.service->calls;
    // The list begins with the three start-up calls, so it is long enough to step back three from
    // its end, and only what the later presses added is compared.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"show interstitial", "show banner", "hide banner"}));
    // The second press hid the banner, so the label offers to show it again. This test never opens
    // the screen, hence the true, which takes in inactive objects.
    EXPECT_EQ(w.showBanner->gameObject().GetComponentInChildren<engine::Text>(true)->GetText(),
              "Show Banner");
}

// The ads manager's app-wide events, as lines.
struct AdEventLog {
    // Declared first so that it is destroyed last, after the subscriptions whose handlers write to
    // it. Those handlers hold this, so a log must stay where it was made and not be copied or
    // moved.
    std::vector<std::string> lines;
    using Placement = const std::string&;
    bt_test::Subscription<Placement> interstitialOpen{
        AdsManager::InterstitialEventsGlobal.OpenEvent,
        [this](Placement) { lines.push_back("interstitial open"); }};
    bt_test::Subscription<Placement> interstitialShown{
        AdsManager::InterstitialEventsGlobal.ShownEvent,
        [this](Placement) { lines.push_back("interstitial shown"); }};
    bt_test::Subscription<Placement, const IAdNetworkError&> interstitialFail{
        AdsManager::InterstitialEventsGlobal.ShownFailEvent,
        [this](Placement, const IAdNetworkError&) { lines.push_back("interstitial fail"); }};
    // The placement is part of this line, so the manager's rewarded button is also checked for the
    // name it passes on.
    bt_test::Subscription<Placement> rewardedOpen{
        AdsManager::RewardVideoEventsGlobal.OpenEvent,
        [this](Placement p) { lines.push_back("rewarded open " + p); }};
    bt_test::Subscription<Placement> reward{AdsManager::RewardVideoEventsGlobal.SuccessEvent,
                                            [this](Placement) { lines.push_back("reward"); }};
    bt_test::Subscription<Placement, const IAdNetworkError&> rewardedFail{
        AdsManager::RewardVideoEventsGlobal.FailEvent, [this](Placement, const IAdNetworkError& e) {
            // The code is kept in the line, which lets the test tell the simulated failure, 100,
            // from any other.
            lines.push_back("rewarded fail " + std::to_string(e.getCode()));
        }};
    bt_test::Subscription<Placement> bannerShown{AdsManager::BannerEventsGlobal.ShownEvent,
                                                 [this](Placement) { lines.push_back("banner shown"); }};
    bt_test::Subscription<Placement> bannerHidden{AdsManager::BannerEventsGlobal.HiddenEvent,
                                                  [this](Placement) { lines.push_back("banner hidden"); }};
    bt_test::Subscription<Placement, const IAdNetworkError&> bannerFailed{
        AdsManager::BannerEventsGlobal.FailedEvent,
        [this](Placement, const IAdNetworkError&) { lines.push_back("banner failed"); }};
};

TEST(MediationTesterTest, TheTemplatesButtonsReachTheAdsManagerAndTheSimulatedOutcomes) {
    engine::ComponentRegistry registry;
    RegisterGameComponents(registry);
    std::vector<engine::json::Error> errors;
    const std::optional<engine::Template> layout = engine::Template::Load(
        std::filesystem::path(BT_SOURCE_DIR) / "content/templates/MediationTester.json", registry, errors);
    ASSERT_TRUE(layout) << (errors.empty() ? "" : errors.front().What());

    bt_test::AdsTestWorld w;
    // The remote switches are set and the template is put into the scene before Start, so the
    // manager starts with both already there.
    w.Remote().IsInterstitialEnabled.Value(true);
    w.Remote().IsBannerEnabled.Value(true);
    engine::GameObject& tester = layout->Instantiate(w.Scene());
    w.Start();
    w.RunSeconds(13); // every part of the adapter listens, an interstitial and a video are loaded
    ASSERT_TRUE(w.ads->IsInterstitialLoaded() && w.ads->IsRewardVideoLoaded());
    // Made only after the start-up, so events raised during those 13 s are not in the log.
    AdEventLog log;

    struct Case {
        const char* button;
        std::vector<std::string> lines;
    };
    // The cases share one world and run in this order, each starting from what the one before
    // left: the hide button needs the banner shown by the first. The simulated buttons log only
    // the outcome, while the manager's buttons log an open event before it.
    const Case cases[] = {
        {"ManagerBannerButton", {"banner shown"}},
        {"ManagerHideBannerButton", {"banner hidden"}},
        {"FailBannerButton", {"banner failed"}},
        {"SimulateInterstitialButton", {"interstitial shown"}},
        {"FailInterstitialButton", {"interstitial load retried"}},
        {"ManagerInterstitialButton", {"interstitial open", "interstitial shown"}},
        {"SimulateRewardedButton", {"reward"}},
        {"FailRewardedButton", {"rewarded fail 100"}},
        {"ManagerRewardedButton", {"rewarded open TestPlacement", "reward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = tester.FindDeepChild<engine::Button>(c.button);
        ASSERT_NE(button, nullptr);
        log.lines.clear();
        button->OnClick.Raise();
        // A failed interstitial load raises none of the logged events, so the adapter's retry
        // counter stands in for one. It is read straight after the press, before the run below
        // gives the retry time to succeed. Since it is read for every button, the counter must be
        // back at 0 by the next case, or that case would get an extra line.
        if (w.interstitial->m_RetryAttempt > 0)
            log.lines.push_back("interstitial load retried");
        // Time for a simulated or shown ad to finish and for the next one to load before the
        // following button is pressed.
        w.RunSeconds(8);
        EXPECT_EQ(log.lines, c.lines);
    }
}

} // namespace
