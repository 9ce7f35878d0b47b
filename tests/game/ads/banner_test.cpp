// The banner's height in pixels for a screen, the upgrade bar standing above a showing banner, and
// "shown" raised only for a banner that loaded.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerHelpManager.h"
#include "tests/game/ads/AdsTestWorld.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

TEST(BannerHeightTest, FollowsTheScreensHeightInDensityIndependentUnits) {
    struct Case {
        float dpi;
        int height, expected;
    };
    // With s = dpi / 160, the height in units is pixels / s. Up to 400 units the banner is 32
    // units high, up to 720 it is 50, above that 90, and the result is multiplied by s again. For
    // 440 dpi, s is 2.75 and 2000 px are about 727 units, so 90 * 2.75 = 247.5.
    const Case cases[] = {
        {420, 2340, 236}, // s 2.625, taller than 1890: 90 units, 236.25
        {320, 1280, 100}, // s 2, 1280 <= 1440 and > 800: 50 units
        {160, 400, 32},   // exactly 400 units is not above 400
        {440, 2000, 248}, // 247.5: a half goes to the even neighbour
        {160, 960, 90},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BannerHeightPixels(c.dpi, c.height), c.expected) << c.dpi << " dpi, " << c.height << " px";
}

TEST(BannerHeightTest, TheUpgradeBarStandsAboveTheBannerWhileItShows) {
    bt_test::CoreTestWorld w;
    w.Scene().CreateGameObject("BannerHelpManager").AddComponent<BannerHelpManager>();
    engine::GameObject& canvas = w.Scene().CreateGameObject("UpgradeButtons");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::GameObject& bar = w.Scene().CreateGameObject("Bar", &canvas);
    bar.AddComponent<engine::RectTransform>()->AnchoredPosition({0, 40});
    bar.AddComponent<BannerLift>();
    canvas.transform().LocalScale({0.5f, 0.5f, 1}); // the canvas's scale factor
    // The bar's position is in canvas units, so pixels are divided by the canvas scale: at 0.5 a
    // banner of 100 px needs a lift of 200.
    const float lift = static_cast<float>(BannerHeightPixels()) / 0.5f;
    // With a lift of 0 the checks below would pass even if the bar never moved.
    ASSERT_GT(lift, 0);

    w.world->Frame();
    EXPECT_FLOAT_EQ(bar.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 40);
    AdsManagerBase::OnBannerShown.Raise();
    // The bar is checked after a frame has run. The second frame below, with no new event, shows
    // that the lift is not added again each frame.
    w.world->Frame();
    EXPECT_FLOAT_EQ(bar.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 40 + lift);
    w.world->Frame();
    EXPECT_FLOAT_EQ(bar.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 40 + lift) << "once";
    AdsManagerBase::OnBannerHidden.Raise();
    w.world->Frame();
    // Exactly the laid-out 40 again, so lifting and lowering leave no offset behind.
    EXPECT_FLOAT_EQ(bar.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 40);
}

// The banner is shown once the service has loaded it; a load that fails raises no "shown", and a
// failure after it showed takes it (and the lift of the upgrade bar) away.
TEST(BannerLoadTest, ShownOnlyOnceLoadedAndHiddenAgainWhenItsLoadFails) {
    for (const int failures : {0, 1}) {
        SCOPED_TRACE(failures ? "the first load fails" : "the first load fills");
        AdsSandboxSettings sandbox;
        sandbox.BannerLoadFailures = failures;
        AdsTestWorld w(sandbox);
        w.Remote().IsBannerEnabled.Value(true);
        int shown = 0, hidden = 0, failed = 0;
        const engine::EventHandle onShown = AdsManagerBase::OnBannerShown.Add([&] { ++shown; });
        const engine::EventHandle onHidden = AdsManagerBase::OnBannerHidden.Add([&] { ++hidden; });
        bt_test::Subscription<const std::string&, const IAdNetworkError&> onFailed(
            AdsManagerBase::BannerEventsGlobal.FailedEvent,
            [&](const std::string&, const IAdNetworkError&) { ++failed; });
        w.Start();
        w.RunSeconds(6);
        EXPECT_EQ(shown, failures ? 0 : 1);
        EXPECT_EQ(failed, failures);
        EXPECT_EQ(w.ads->IsBannerVisible(), failures == 0);

        w.network->Banner()->SimulateFailedBannerLoad();
        EXPECT_FALSE(w.ads->IsBannerVisible()) << "a failed refresh leaves no banner on screen";
        EXPECT_EQ(hidden, failures ? 0 : 1);
        AdsManagerBase::OnBannerShown.Remove(onShown);
        AdsManagerBase::OnBannerHidden.Remove(onHidden);
    }
}

} // namespace
