// One full-screen ad at a time: while a rewarded video is open no interstitial shows and no second
// video takes its callbacks; a level that a rewarded video paid brings no interstitial, and the
// level after it does; the sandbox network itself refuses a second full-screen ad while one is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "game/ads/sandbox/SandboxNetwork.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::AdsTestWorld;

// Interstitials after every won level, both formats loaded, past the first attempt of the run.
void ReadyForLevels(AdsTestWorld& w) {
    w.Remote().IsInterstitialEnabled.Value(true);
    w.Remote().InterstitialLevelCompleteCounter.Value(1);
    w.Start();
    ASSERT_TRUE(
        w.RunUntil([&] { return w.ads->IsRewardVideoLoaded() && w.ads->IsInterstitialLoaded(); }, 20));
    w.ads->LevelLoaded(); // the run's first load
    StorageManager::Instance().IsFirstAttempt(false);
    StorageManager::Instance().CurrentLevel(2);
}

void WinLevel(AdsTestWorld& w) {
    w.ads->LevelCompleted();
    w.ads->LevelLoaded();
}

// The level ends while the video still plays (its reward comes after the next load): no
// interstitial over it, and the level after is decided as usual.
TEST(FullScreenAdsTest, ALevelLoadedUnderAnOpenVideoShowsNoInterstitialAndTheNextLevelDoes) {
    AdsTestWorld w;
    ReadyForLevels(w);
    int paid = 0;
    ASSERT_EQ(w.ads->ShowRewardVideo([&] { ++paid; }, nullptr, "LevelCompleted_ClaimRV"),
              eRewardVideoCallResult::Success);
    w.RunSeconds(1);
    EXPECT_TRUE(w.ads->IsFullScreenAdOpen());
    WinLevel(w);
    w.RunSeconds(8);
    StorageManager& storage = StorageManager::Instance();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(w.ads->IsFullScreenAdOpen());
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 0) << "none while the video was open, nor after it";

    WinLevel(w);
    w.RunSeconds(7);
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 1) << "the late reward did not skip this level";
}

TEST(FullScreenAdsTest, ALevelAVideoPaidBringsNoInterstitialAndTheFollowingOneDoes) {
    AdsTestWorld w;
    ReadyForLevels(w);
    ASSERT_EQ(w.ads->ShowRewardVideo(nullptr, nullptr, "LevelCompleted_ClaimRV"),
              eRewardVideoCallResult::Success);
    w.RunSeconds(7);
    WinLevel(w);
    w.RunSeconds(7);
    StorageManager& storage = StorageManager::Instance();
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 0);
    WinLevel(w);
    w.RunSeconds(7);
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 1);
}

// Requests that come while a video is open are turned away and leave its callbacks alone.
TEST(FullScreenAdsTest, RequestsDuringAnOpenVideoAreRefusedAndTheVideoStillPaysItsCaller) {
    AdsTestWorld w;
    ReadyForLevels(w);
    int first = 0, second = 0;
    ASSERT_EQ(w.ads->ShowRewardVideo([&] { ++first; }, nullptr, "LevelCompleted_ClaimRV"),
              eRewardVideoCallResult::Success);
    w.RunSeconds(1);
    EXPECT_EQ(w.ads->ShowRewardVideo([&] { ++second; }, [&] { ++second; }, "Debug"),
              eRewardVideoCallResult::RewardVideoIsNotAvailable);
    w.ads->ShowInterstitial({}, "None", {}, {}, {});
    w.ads->ShowInterstitialTimedBased_Debug();
    w.RunSeconds(8);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(StorageManager::Instance().TotalInterstitialsWatched(), 0);
    EXPECT_EQ(StorageManager::Instance().TotalVideosWatched(), 1);
    EXPECT_TRUE(w.RunUntil([&] { return w.ads->IsRewardVideoLoaded(); }, 5)) << "videos go on";
    EXPECT_EQ(w.ads->ShowRewardVideo([&] { ++second; }, nullptr, "Debug"), eRewardVideoCallResult::Success);
    w.RunSeconds(7);
    EXPECT_EQ(second, 1);
}

// A presenter that draws nothing and remembers what it was asked to show.
struct CountingPresenter : ISandboxPresenter {
    std::vector<eSandboxFormat> shown;
    void ShowFullScreen(eSandboxFormat i_Format, const std::string&, const AdsSandboxSettings&) override {
        shown.push_back(i_Format);
    }
    void ShowBannerStrip(bool) override {}
};

// The service's events as text, from its own thread.
struct EventLog {
    std::mutex mutex;
    std::vector<std::string> lines;
    void Add(std::string i_Line) {
        const std::lock_guard lock(mutex);
        lines.push_back(std::move(i_Line));
    }
    bool Has(const std::string& i_Line) {
        const std::lock_guard lock(mutex);
        return std::find(lines.begin(), lines.end(), i_Line) != lines.end();
    }
};

TEST(FullScreenAdsTest, TheSandboxRefusesASecondFullScreenAdWhileOneIsDrawn) {
    bt_test::CoreTestWorld w;
    CountingPresenter presenter;
    EventLog log;
    SandboxNetwork network({}, w.world->Dispatcher(), w.world->Time(), &presenter);
    MediationClientEvents events;
    events.InterstitialLoaded = [&](const std::string&, double) { log.Add("interstitial loaded"); };
    events.RewardedLoaded = [&](const std::string&, double) { log.Add("rewarded loaded"); };
    events.InterstitialDisplayed = [&](const std::string&, double) { log.Add("interstitial displayed"); };
    events.RewardedDisplayed = [&](const std::string&, double) { log.Add("rewarded displayed"); };
    events.InterstitialDisplayFailed = [&](const std::string&, int code, double) {
        log.Add("interstitial failed " + std::to_string(code));
    };
    events.RewardedHidden = [&](const std::string&, double) { log.Add("rewarded hidden"); };
    network.SetEvents(events);
    network.LoadInterstitial("i");
    network.LoadRewardedAd("r");
    w.world->Frames(120);
    ASSERT_TRUE(network.IsInterstitialReady("i") && network.IsRewardedAdReady("r"));

    network.ShowRewardedAd("r", "LevelCompleted_ClaimRV");
    w.world->Frames(2);
    network.ShowInterstitial("i", "None");
    w.world->Frames(2);
    EXPECT_TRUE(log.Has("interstitial failed -23")) << "the service's already-showing code";
    EXPECT_EQ(presenter.shown, std::vector<eSandboxFormat>{eSandboxFormat::Rewarded}) << "the video stays";
    EXPECT_TRUE(network.IsInterstitialReady("i")) << "the refused ad is kept";

    network.OverlayClosed(eSandboxFormat::Rewarded, "r");
    w.world->Frames(2);
    EXPECT_TRUE(log.Has("rewarded hidden"));
    network.ShowInterstitial("i", "None");
    w.world->Frames(2);
    EXPECT_TRUE(log.Has("interstitial displayed"));
    EXPECT_EQ(presenter.shown.size(), 2u);
}

} // namespace

namespace {

using namespace CorvaneSDKSlim;
using bt_test::AdsTestWorld;

// The ads record reads and writes the remote values of the running game; its shipped cool-downs
// are their defaults, which a stored remote value still overrides.
TEST(AdsMediationRecordTest, PassesThroughToTheRemoteValuesAndShipsTheCoolDownsAsTheirDefaults) {
    AdsTestWorld w;
    w.config->AdsMediation.DefaultInterstitialCoolDown = 60;
    w.config->AdsMediation.DefaultRewardVideoCoolDown = 30;
    w.Start();
    AdsMediation& record = w.config->AdsMediation;
    EXPECT_EQ(record.InterstitialCoolDown(), 60);
    EXPECT_EQ(record.RewardVideoCoolDown(), 30);
    EXPECT_EQ(StorageManager::Instance().InterstitialCoolDownCounter, 60) << "the run's first one waits too";
    w.Remote().InterstitialCoolDown.Value(20);
    EXPECT_EQ(record.InterstitialCoolDown(), 20) << "a stored remote value decides";

    record.IsBannerEnabled(true);
    record.InterstitialMinLevel(4);
    EXPECT_TRUE(w.Remote().IsBannerEnabled.Value());
    EXPECT_TRUE(w.Remote().IsBannerEnabled.m_DefaultValue) << "writing sets the default as well";
    EXPECT_EQ(w.Remote().InterstitialMinLevel.Value(), 4);
    EXPECT_TRUE(record.IsAdsEnabled());
    EXPECT_TRUE(record.IsRewardVideosEnabled());
    EXPECT_FALSE(record.IsInterstitialEnabled());
    record.TryApplyManagersPrefab(); // editor tools: nothing at run time
    record.SelectRemoteConfig();
}

// Platform purchases ask for a time-based interstitial each; with the shipped cool-down one shows
// and the next waits a minute, however many purchases come meanwhile.
TEST(AdsMediationRecordTest, TheShippedCoolDownSpacesThePurchaseInterstitials) {
    AdsTestWorld w;
    w.config->AdsMediation.DefaultInterstitialCoolDown = 60;
    w.Remote().IsInterstitialEnabled.Value(true);
    w.Start();
    w.RunSeconds(61);
    ASSERT_TRUE(w.ads->IsInterstitialLoaded());
    StorageManager& storage = StorageManager::Instance();
    for (int purchase = 0; purchase < 6; ++purchase) {
        w.ads->ShowInterstitialTimedBased_Debug();
        w.RunSeconds(8);
    }
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 1) << "6 purchases in 48 s";
    w.RunSeconds(20);
    w.ads->ShowInterstitialTimedBased_Debug();
    w.RunSeconds(7);
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 2) << "the next one once the minute is over";
}

} // namespace

namespace {

using namespace CorvaneSDKSlim;
using bt_test::AdsTestWorld;

// The start-up load fails before the interstitial part listens, so nothing retries it: the owed
// interstitial asks for a load itself, and the next won level shows it.
TEST(InterstitialLoadTest, OneFailedLoadAtStartUpDoesNotEndCountedInterstitials) {
    AdsSandboxSettings sandbox;
    sandbox.InterstitialLoadFailures = 1;
    AdsTestWorld w(sandbox);
    w.Remote().IsInterstitialEnabled.Value(true);
    w.Remote().InterstitialLevelCompleteCounter.Value(1);
    w.Start();
    w.RunSeconds(20);
    ASSERT_FALSE(w.ads->IsInterstitialLoaded()) << "the failed start-up load was never retried";
    w.ads->LevelLoaded();
    StorageManager& storage = StorageManager::Instance();
    storage.IsFirstAttempt(false);
    storage.CurrentLevel(2);
    WinLevel(w);
    EXPECT_TRUE(w.ads->InterstitialHandler.IsInterstitialPendingToShow());
    w.RunSeconds(3);
    EXPECT_TRUE(w.ads->IsInterstitialLoaded()) << "the owed one asked for a load";
    WinLevel(w);
    w.RunSeconds(7);
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 1);
    EXPECT_FALSE(w.ads->InterstitialHandler.IsInterstitialPendingToShow());
}

} // namespace
