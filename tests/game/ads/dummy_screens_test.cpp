// The dummy ad screens: a request with dummy ads on brings up the screen, and its buttons run the
// same callbacks, in the same order, as a sandbox ad; the switch restored when they go.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/ads/dummy/AdsScreensDummy.h"
#include "game/config/GameConfig.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using Calls = std::vector<std::string>;

// The requester's callbacks of a full-form rewarded video request, as they run.
eRewardVideoCallResult RequestRewarded(bt_test::AdsTestWorld& w, Calls& calls) {
    // The lambdas keep a reference to `calls` and run long after this function has returned, so
    // the list must outlive the ad. The callers declare it outside the world's block or before the
    // request.
    return w.ads->ShowRewardVideo(
        [&](const std::string& p) { calls.push_back("success " + p); }, "TestPlacement",
        [&](const std::string& p) { calls.push_back("open " + p); },
        [&](const std::string& p, bool ok) { calls.push_back("close " + p + (ok ? " true" : " false")); },
        [&](const std::string& p, const IAdNetworkError& e) {
            // Gives lines such as "fail TestPlacement -23", so a list of plain strings can be
            // compared across runs.
            calls.push_back("fail " + p + " " + std::to_string(e.code));
        });
}

struct DummyScreens {
    AdsScreensDummy* screens = nullptr;
    engine::GameObject* rewarded = nullptr;
    engine::GameObject* interstitial = nullptr;
    engine::Button *close = nullptr, *fail = nullptr, *interstitialClose = nullptr;

    // No button or screen is assigned to the component, so the object names and the parent links
    // are all it has to go by. The component is added last, once its children exist.
    explicit DummyScreens(engine::Scene& scene) {
        auto& root = scene.CreateGameObject("AdsScreensDummy");
        interstitial = &scene.CreateGameObject("InterstitialScreen", &root);
        interstitialClose =
            scene.CreateGameObject("InterstitialCloseButton", interstitial).AddComponent<engine::Button>();
        rewarded = &scene.CreateGameObject("RewardVideoScreen", &root);
        close = scene.CreateGameObject("RewardVideoCloseButton", rewarded).AddComponent<engine::Button>();
        fail = scene.CreateGameObject("RewardVideoFailButton", rewarded).AddComponent<engine::Button>();
        // Both screens start hidden, so a later `ActiveSelf` of true means the component opened
        // one.
        interstitial->SetActive(false);
        rewarded->SetActive(false);
        screens = root.AddComponent<AdsScreensDummy>();
    }
};

bool Closed(const Calls& calls) {
    // The empty check has to come first, since `back()` on an empty vector is undefined. The close
    // is the last callback of a rewarded video, so looking at the last entry is enough.
    return !calls.empty() && calls.back().starts_with("close");
}

TEST(DummyScreensTest, TheWatchedButtonRunsTheCallbacksOfASandboxRewardedVideo) {
    Calls sandbox;
    {
        // The inner block destroys this world before the dummy run builds its own; the managers
        // are reached through a single `Instance()`, so two worlds shouldn't overlap.
        bt_test::AdsTestWorld w;
        w.Start();
        ASSERT_TRUE(w.RunUntil([&] { return w.ads->IsRewardVideoLoaded(); }, 20));
        ASSERT_EQ(RequestRewarded(w, sandbox), eRewardVideoCallResult::Success);
        ASSERT_TRUE(w.RunUntil([&] { return Closed(sandbox); }, 20)) << ::testing::PrintToString(sandbox);
    }
    Calls dummy;
    {
        bt_test::AdsTestWorld w;
        w.config->AdsMediation.SetForceUseDummyAdsOnDevice(true);
        DummyScreens screens(w.Scene());
        w.Start();
        // Waits just for initialisation, at about 1.5 s. The sandbox has no video ready before
        // 11.5 s, so a request accepted now is served by the dummy screen.
        ASSERT_TRUE(w.RunUntil([&] { return w.ads->IsInit; }, 20));
        ASSERT_EQ(RequestRewarded(w, dummy), eRewardVideoCallResult::Success);
        EXPECT_TRUE(screens.rewarded->ActiveSelf()) << "the request opened the dummy screen";
        // The close button stands for a video watched to the end: it hides the screen at once,
        // while the callbacks are given further frames to arrive.
        screens.close->OnClick.Raise();
        EXPECT_FALSE(screens.rewarded->ActiveSelf());
        ASSERT_TRUE(w.RunUntil([&] { return Closed(dummy); }, 20)) << ::testing::PrintToString(dummy);
    }
    EXPECT_EQ(dummy, sandbox);
    // Equality alone would also hold for two runs that are wrong in the same way, so the order is
    // spelled out as well.
    EXPECT_EQ(dummy, (Calls{"open TestPlacement", "success TestPlacement", "close TestPlacement true"}));
}

TEST(DummyScreensTest, TheFailButtonRunsTheRequestersFailAction) {
    bt_test::AdsTestWorld w;
    w.config->AdsMediation.SetForceUseDummyAdsOnDevice(true);
    DummyScreens screens(w.Scene());
    w.Start();
    ASSERT_TRUE(w.RunUntil([&] { return w.ads->IsInit; }, 20));
    Calls calls;
    ASSERT_EQ(w.ads->ShowRewardVideo([&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); },
                                     "TestPlacement"),
              eRewardVideoCallResult::Success);
    screens.fail->OnClick.Raise();
    ASSERT_TRUE(w.RunUntil([&] { return !calls.empty(); }, 20));
    // One more second would reveal a success or a second failure arriving late.
    w.RunSeconds(1);
    EXPECT_EQ(calls, (Calls{"fail"}));
}

TEST(DummyScreensTest, TheyListenOnlyWhileTheSwitchIsOnAndPutItBackWhenTheyGo) {
    bt_test::AdsTestWorld w;
    // Created while the switch is off, which is the value the screens have to restore at the end.
    DummyScreens screens(w.Scene());
    w.Start();
    ASSERT_TRUE(w.RunUntil([&] { return w.ads->IsInit; }, 20));
    // Raised directly on the global events, so no interstitial has to be loaded or requested.
    AdsManagerBase::InterstitialEventsGlobal.OnOpened();
    EXPECT_FALSE(screens.interstitial->ActiveSelf()) << "switch off: not listening";
    w.config->AdsMediation.SetForceUseDummyAdsOnDevice(true);
    AdsManagerBase::InterstitialEventsGlobal.OnOpened();
    EXPECT_EQ(screens.interstitial->ActiveSelf(), kIsDevelopmentBuild)
        << "dummy ads exist in development builds";
    w.Scene().Destroy(screens.screens->gameObject());
    // The frame lets the destruction take effect before the switch is read; `screens.screens` must
    // not be used after this.
    w.world->Frame();
    EXPECT_FALSE(w.config->AdsMediation.m_UseDummyAdsOnDevice) << "the switch as it was when they woke";
}

} // namespace
