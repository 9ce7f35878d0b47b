// The countdown before an interstitial: its steps in real time, when the ad is asked for, the
// switch that skips it, a second Show replacing the first, and the ads manager showing a real
// interstitial only once the countdown has passed "1".
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ads/dummy/AdsInterstitialPreview.h"
#include "tests/game/ads/AdsTestWorld.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using CorvaneSDKSlim::AdsInterstitialPreview;

struct PreviewWorld {
    bt_test::CoreTestWorld env;
    AdsInterstitialPreview* preview = nullptr;
    engine::GameObject* root = nullptr;
    engine::Text* count = nullptr;
    std::vector<std::string> log;

    PreviewWorld() {
        engine::Scene& scene = env.Scene();
        auto& object = scene.CreateGameObject("InterstitialPreview");
        root = &scene.CreateGameObject("Root", &object);
        count = scene.CreateGameObject("Count", root).AddComponent<engine::Text>();
        root->SetActive(false);
        preview = object.AddComponent<AdsInterstitialPreview>();
    }
    // Logs the count shown each frame it changes, and the actions as they run.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            env.world->Frame();
            const std::string shown = root->ActiveSelf() ? count->GetText() : "closed";
            if (log.empty() || log.back() != shown)
                log.push_back(shown);
        }
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST(InterstitialPreviewTest, CountsThreeToZeroAndAsksForTheAdAfterOne) {
    PreviewWorld w;
    w.env.world->Time().TimeScale(3); // real time: the speed-up does not shorten it
    w.preview->Show(w.Note("ad"), w.Note("close"));
    w.log.push_back(w.count->GetText());
    w.Frames(89); // 1.483 s
    EXPECT_EQ(w.log, (std::vector<std::string>{"3", "2", "1"}));
    w.Frames(1); // 1.5 s
    EXPECT_EQ(w.log, (std::vector<std::string>{"3", "2", "1", "ad", "0"}));
    w.Frames(30); // 2.0 s
    EXPECT_EQ(w.log, (std::vector<std::string>{"3", "2", "1", "ad", "0", "close", "closed"}));
    w.Frames(60);
    EXPECT_EQ(w.log.size(), 7u) << "nothing more";
}

TEST(InterstitialPreviewTest, SwitchedOffItShowsTheAdAtOnce) {
    PreviewWorld w;
    w.preview->IsEnabled = false;
    w.preview->Show(w.Note("ad"), w.Note("close"));
    EXPECT_EQ(w.log, (std::vector<std::string>{"ad", "close"}));
    EXPECT_FALSE(w.root->ActiveSelf());
}

TEST(InterstitialPreviewTest, ASecondShowRestartsAndDropsTheFirstAdUnlessItRan) {
    PreviewWorld w;
    w.preview->Show(w.Note("first ad"), nullptr);
    w.Frames(60); // at "1"
    w.preview->Show(w.Note("second ad"), nullptr);
    w.Frames(120);
    EXPECT_EQ(w.log, (std::vector<std::string>{"3", "2", "1", "3", "2", "1", "second ad", "0", "closed"}));

    // Once the first ad ran, a new show does not run it again.
    w.log.clear();
    w.preview->Show(w.Note("third ad"), nullptr);
    w.Frames(95); // past the ad, at "0"
    w.preview->Show(nullptr, nullptr);
    w.Frames(150);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "third ad"), 1);
}

// A loaded sandbox interstitial asked for through the ads manager with a preview in the scene;
// returns when each callback ran (seconds after the request) and what the overlay showed.
struct PreviewedInterstitial {
    std::vector<std::pair<std::string, double>> calls;
    bool overlayAtRequest = false;
    int watched = 0;
};

// A preview in the ads world, its overlay hidden, as the scene holds it.
AdsInterstitialPreview& AddPreview(bt_test::AdsTestWorld& w) {
    auto& object = w.Scene().CreateGameObject("InterstitialPreview");
    engine::GameObject& root = w.Scene().CreateGameObject("Root", &object);
    w.Scene().CreateGameObject("Count", &root).AddComponent<engine::Text>();
    root.SetActive(false);
    return *object.AddComponent<AdsInterstitialPreview>();
}

PreviewedInterstitial RequestWithPreview(bool i_PreviewOn) {
    using namespace CorvaneSDKSlim;
    bt_test::AdsTestWorld w;
    AdsInterstitialPreview* preview = &AddPreview(w);
    engine::GameObject& root = *preview->Root.Get();
    w.ads->ShowInterstitialPreview = i_PreviewOn;
    w.Remote().IsInterstitialEnabled.Value(true);
    w.world->Time().TimeScale(2); // the countdown runs on real time
    w.Start();
    EXPECT_EQ(w.ads->AdsInterstitialPreview(), preview) << "bound at start-up";
    w.RunSeconds(12); // the interstitial part listens from 6.5 s; one was loaded at start-up
    EXPECT_TRUE(w.ads->IsInterstitialLoaded());

    PreviewedInterstitial out;
    const double start = w.Now();
    const auto note = [&](std::string what) { out.calls.emplace_back(std::move(what), w.Now() - start); };
    w.ads->ShowInterstitial([&](const std::string& p) { note("shown " + p); }, "TestPlacement",
                            [&](const std::string& p) { note("open " + p); },
                            [&](const std::string& p) { note("close " + p); },
                            [&](const std::string& p, const IAdNetworkError&) { note("fail " + p); });
    out.overlayAtRequest = root.ActiveSelf();
    EXPECT_TRUE(
        w.RunUntil([&] { return !out.calls.empty() && out.calls.back().first.starts_with("close"); }, 20));
    w.RunSeconds(1);
    EXPECT_FALSE(root.ActiveSelf()) << "the overlay is gone once the ad is up";
    out.watched = StorageManager::Instance().TotalInterstitialsWatched();
    return out;
}

TEST(InterstitialPreviewTest, TheAdsManagerShowsTheInterstitialOnlyAfterTheCountdown) {
    const PreviewedInterstitial r = RequestWithPreview(true);
    EXPECT_TRUE(r.overlayAtRequest);
    ASSERT_EQ(r.calls.size(), 3u) << ::testing::PrintToString(r.calls);
    EXPECT_EQ(r.calls[0].first, "open TestPlacement");
    EXPECT_EQ(r.calls[1].first, "shown TestPlacement");
    EXPECT_EQ(r.calls[2].first, "close TestPlacement");
    // "3", "2" and "1", half a second each of real time, then the ad.
    EXPECT_NEAR(r.calls[0].second, 1.5, 1e-6);
    EXPECT_GE(r.calls[1].second, 1.5);
    EXPECT_EQ(r.watched, 1) << "counted as any interstitial";
}

TEST(InterstitialPreviewTest, WithThePreviewSwitchedOffInTheManagerTheAdShowsAtOnce) {
    const PreviewedInterstitial r = RequestWithPreview(false);
    EXPECT_FALSE(r.overlayAtRequest);
    ASSERT_EQ(r.calls.size(), 3u) << ::testing::PrintToString(r.calls);
    EXPECT_EQ(r.calls[0], (std::pair<std::string, double>{"open TestPlacement", 0}));
    EXPECT_EQ(r.watched, 1);
}

// The countdown counts as an open full-screen ad; a preview taken away mid-count does not leave the
// manager thinking one is open for the rest of the run.
TEST(InterstitialPreviewTest, TheCountdownIsAFullScreenAdUntilItEndsOrIsTakenAway) {
    using namespace CorvaneSDKSlim;
    bt_test::AdsTestWorld w;
    engine::GameObject& object = AddPreview(w).gameObject();
    w.Remote().IsInterstitialEnabled.Value(true);
    w.Start();
    w.RunSeconds(12);
    ASSERT_TRUE(w.ads->IsInterstitialLoaded());
    w.ads->ShowInterstitial({}, "None", {}, {}, {});
    w.RunSeconds(0.5);
    EXPECT_TRUE(w.ads->IsFullScreenAdOpen()) << "counting down";
    EXPECT_EQ(w.ads->ShowRewardVideo(nullptr, nullptr, "Debug"),
              eRewardVideoCallResult::RewardVideoIsNotAvailable);
    object.SetActive(false);
    EXPECT_FALSE(w.ads->IsFullScreenAdOpen()) << "the countdown is gone with its overlay";
    w.RunSeconds(3);
    EXPECT_EQ(StorageManager::Instance().TotalInterstitialsWatched(), 0);
    EXPECT_EQ(w.ads->ShowRewardVideo(nullptr, nullptr, "Debug"), eRewardVideoCallResult::Success);
}

} // namespace
