// The banner shortcuts reach the ads manager: "Show Banner" brings the banner up through the
// network, "Hide Banner" takes it down.
#include <gtest/gtest.h>

#include "game/config/DebugVariablesEditor.h"
#include "game/debug/ShortcutsActions.h"
#include "game/debug/ShortcutsManager.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// Starts the ads world with the automatic banner off and the remote switch on, then drives the
// banner through the shortcut hub alone. Showing and hiding are waited for, up to a limit, since
// neither has to finish within the call.
TEST(DebugBannerTest, ShowAndHideBannerReachTheAdsManagersBanner) {
    if (!kIsDevelopmentBuild)
        GTEST_SKIP() << "debug shortcuts exist only in development builds";
    bt_test::AdsTestWorld env;
    env.config->Debug.m_DebugMode = true;
    auto* hub = env.Scene().CreateGameObject("ShortcutsManager").AddComponent<ShortcutsManager>();
    env.ads->AutoShowBanner = false;
    bt_test::AdsTestWorld::Remote().IsBannerEnabled.Value(true);
    env.Start();
    ASSERT_TRUE(env.RunUntil([&] { return env.ads->IsInit; }, 10));
    // Gives a banner that came up by itself time to appear, so the later success can only be the
    // shortcut's doing.
    env.RunSeconds(2);
    ASSERT_FALSE(env.ads->IsBannerVisible());

    hub->TriggerShortcut(ShortcutsActions::ShowBanner);
    EXPECT_TRUE(env.RunUntil([&] { return env.ads->IsBannerVisible(); }, 10));
    hub->TriggerShortcut(ShortcutsActions::HideBanner);
    EXPECT_TRUE(env.RunUntil([&] { return !env.ads->IsBannerVisible(); }, 10));
}

} // namespace
