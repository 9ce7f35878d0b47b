// The mediation tester: its screen toggle, the load retries after failures (2, 4, ... 64 s, then
// 64 s every time) and the show and banner buttons, against a service that answers when told.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/debug/MediationTester.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// Records what the tester asks; the test raises the service's events itself.
class ScriptedService final : public IMediationClient {
public:
    explicit ScriptedService(const engine::Clock& i_Clock) : m_Clock(i_Clock) {}
    MediationClientEvents events;
    std::vector<double> interstitialLoads;
    std::vector<std::string> calls;
    bool ready = false;

    void SetEvents(MediationClientEvents i_Events) override { events = std::move(i_Events); }
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override { calls.push_back("init"); }
    void SetHasUserConsent(bool) override {}
    void ShowMediationDebugger() override { calls.push_back("debugger"); }
    void LoadInterstitial(const std::string&) override {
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
    const engine::Clock& m_Clock;
};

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
        service = client.get();
        tester->UseClient(std::move(client));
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
    EXPECT_EQ(w.service->calls, (std::vector<std::string>{"init", "load rewarded", "create banner"}));
}

TEST(MediationTesterTest, FailedLoadsAreRetriedAfterDoublingWaitsUpTo64Seconds) {
    TesterWorld w;
    ASSERT_EQ(w.service->interstitialLoads.size(), 1u) << "the first load at initialisation";
    EXPECT_EQ(w.status->GetText(), "Loading...");
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (double wait : expected) {
        const double failedAt = w.Now();
        w.service->events.InterstitialLoadFailed("unit", 204, failedAt);
        w.env.world->Frame();
        EXPECT_EQ(w.status->GetText(), "Load failed: 204\nRetrying in " + std::to_string(int(wait)) + "s...");
        const size_t loads = w.service->interstitialLoads.size();
        while (w.service->interstitialLoads.size() == loads && w.Now() < failedAt + 100)
            w.env.world->Frame();
        ASSERT_GT(w.service->interstitialLoads.size(), loads) << "retry after " << wait;
        EXPECT_NEAR(w.service->interstitialLoads.back() - failedAt, wait, 0.05) << "retry after " << wait;
    }
    w.service->events.InterstitialLoaded("unit", w.Now());
    w.env.world->Frame();
    EXPECT_EQ(w.status->GetText(), "Loaded");
    EXPECT_EQ(w.tester->interstitialRetryAttempt, 0);
}

TEST(MediationTesterTest, ShowsWhenReadyAndTogglesTheBanner) {
    TesterWorld w;
    w.showInterstitial->OnClick.Raise();
    EXPECT_EQ(w.status->GetText(), "Ad not ready");
    w.service->ready = true;
    w.showInterstitial->OnClick.Raise();
    EXPECT_EQ(w.status->GetText(), "Showing");
    w.showBanner->OnClick.Raise();
    w.showBanner->OnClick.Raise();
    const auto& calls = w.service->calls;
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"show interstitial", "show banner", "hide banner"}));
    EXPECT_EQ(w.showBanner->gameObject().GetComponentInChildren<engine::Text>(true)->GetText(),
              "Show Banner");
}

} // namespace
