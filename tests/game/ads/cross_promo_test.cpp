// The cross-promotion window: when it shows and hides over the level events and runs, its video,
// and the store link of its buttons.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "tests/game/ads/CrossPromoWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using GMB = GameManagerV1::GameManagerBase;

TEST(CrossPromoTest, TheFirstRunHidesItUnlessAllowedAndLaterRunsShowItAtTheFirstLoad) {
    struct Case {
        int launchesBefore;
        bool showOnFirstLaunch;
        bool shown;
    };
    const Case cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {5, false, true}};
    for (const Case& c : cases) {
        bt_test::CrossPromoWorld w(c.launchesBefore);
        ASSERT_TRUE(w.promo);
        w.promo->ShowOnFirstLaunch = c.showOnFirstLaunch;
        w.env.world->Frames(2); // the first frame loads and starts the level
        EXPECT_EQ(w.Shown(), c.shown)
            << c.launchesBefore << " runs before, ShowOnFirstLaunch " << c.showOnFirstLaunch;
    }
}

// The defaults in the second run: shown at the first load; once closed, two wins and two losses
// keep it away, the third win brings it back at the next load.
TEST(CrossPromoTest, OnceClosedItComesBackAfterThreeWinsOrThreeLosses) {
    bt_test::CrossPromoWorld w(1);
    w.env.world->Frame();
    ASSERT_TRUE(w.Shown());
    w.promo->closeWindow();
    EXPECT_FALSE(w.Shown());
    for (int i = 0; i < 2; ++i) {
        GMB::OnLevelCompleted.Raise();
        GMB::OnLevelFailedNoContinue.Raise();
        GMB::OnLevelLoaded.Raise();
        w.env.world->Frame();
    }
    EXPECT_FALSE(w.Shown());
    GMB::OnLevelCompleted.Raise();
    EXPECT_FALSE(w.Shown()) << "a win counts; the window waits for the load";
    GMB::OnLevelLoaded.Raise();
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.promo->m_GameWonCounter, 0);
    EXPECT_EQ(w.promo->m_GameOverCounter, 0);

    // Shown again but not closed: the next load shows it whatever the counts.
    w.env.world->Frame();
    GMB::OnLevelStarted.Raise();
    EXPECT_FALSE(w.Shown()) << "a level start in a later frame hides it";
    GMB::OnLevelLoaded.Raise();
    EXPECT_TRUE(w.Shown());
}

TEST(CrossPromoTest, ItSlidesInOverAQuarterSecondOfRealTime) {
    bt_test::CrossPromoWorld w(1);
    w.env.world->Time().TimeScale(4); // a speed-up does not hurry it
    w.env.world->Frame();
    auto* window = w.promo->m_Parent.Get();
    ASSERT_TRUE(window);
    const float x = 270; // where the layout puts it: the middle of the canvas
    EXPECT_LT(window->AnchoredPosition().x, 0) << "it comes in from the mirrored place";
    w.env.world->Frames(8); // 0.133 s
    EXPECT_LT(window->AnchoredPosition().x, x);
    w.env.world->Frames(10);
    EXPECT_FLOAT_EQ(window->AnchoredPosition().x, x);
}

TEST(CrossPromoTest, ItPlaysItsCreativeAndShowsAPromotionalLine) {
    bt_test::CrossPromoWorld w(1);
    w.env.world->Frames(61);
    engine::VideoPlayer* player = w.promo->m_VideoPlayer.Get();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->FrameSeconds(), 1.0, 1.0 / 30 + 1e-6);
    EXPECT_EQ(player->Texture()->Width(), 270);
    EXPECT_EQ(player->SourceName(), "video/CrossPromo.mp4");
    const std::string line = w.promo->m_Promotext->GetText();
    EXPECT_NE(std::find(w.promo->m_PromoTexts.begin(), w.promo->m_PromoTexts.end(), line),
              w.promo->m_PromoTexts.end())
        << line;
    // Hidden, it stops decoding and shows nothing.
    w.promo->closeWindow();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->Texture()->Empty());
}

TEST(CrossPromoTest, ThePlayButtonAndThePictureOpenTheStorePageAndReportIt) {
    bt_test::CrossPromoWorld w(1);
    w.env.world->Frame();
    w.promo->m_PlayBtn->OnClick.Raise();
    w.promo->m_VideoPlayer->gameObject().GetComponent<engine::Button>()->OnClick.Raise();
    // The desktop has no handler for the store's own scheme: the store's web page.
    const std::string page = "https://play.google.com/store/apps/details?id=com.bouncetrack.stairhop";
    EXPECT_EQ(CrossPromoPageFor("com.bouncetrack.stairhop"), page);
    ASSERT_TRUE(engine::UrlOpener::IsAllowed(page));
    EXPECT_EQ(w.urls.Opened(), (std::vector<std::string>{page, page}));
    const std::string event = "OpenCrossPromoUrlStore/com.bouncetrack.stairhop/None";
    EXPECT_EQ(w.analytics->events, (std::vector<std::string>{event, event}));
    // Shown a second time, the buttons still open the page once per press.
    w.promo->closeWindow();
    w.promo->Show();
    w.promo->m_PlayBtn->OnClick.Raise();
    EXPECT_EQ(w.urls.Opened().size(), 3u);
}

// Closed once, the window waits for its wins or losses across launches, not only within one.
TEST(CrossPromoTest, ClosedInAnEarlierRunItDoesNotStandInFrontOfTheNextStart) {
    {
        bt_test::CrossPromoWorld w(1);
        w.env.world->Frame();
        ASSERT_TRUE(w.Shown());
        w.promo->closeWindow();
        EXPECT_EQ(engine::Prefs::GetInt("CrossPromoClosed", 0), 1);
    }
    bt_test::CrossPromoWorld w(2, true);
    w.env.world->Frames(2);
    EXPECT_FALSE(w.Shown()) << "the next launch starts without it";
    for (int i = 0; i < 3; ++i)
        GMB::OnLevelCompleted.Raise();
    GMB::OnLevelLoaded.Raise();
    EXPECT_TRUE(w.Shown()) << "three wins bring it back";
}

TEST(CrossPromoTest, ACreativeWithoutAGooglePlayIdHasNoPlayButton) {
    bt_test::CrossPromoWorld w(1);
    w.env.world->Frame();
    ASSERT_TRUE(w.Shown());
    EXPECT_TRUE(w.promo->m_PlayBtn->gameObject().ActiveSelf());
    w.promo->closeWindow();
    for (AdConfiguration& ad : w.promo->m_AdConfigs)
        ad.AndroidAppID.clear();
    w.promo->Show();
    EXPECT_FALSE(w.promo->m_PlayBtn->gameObject().ActiveSelf()) << "no address to go to";
    w.promo->m_VideoPlayer->gameObject().GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_TRUE(w.urls.Opened().empty());
}

TEST(CrossPromoTest, TheStoreLinkWithoutAGooglePlayIdDoesNothing) {
    struct Case {
        void (*open)(const std::string&, const std::string&);
        std::string googlePlayId;
        std::vector<std::string> urls, events;
    };
    const Case cases[] = {
        {OpenCrossPromoUrlStore, "", {}, {}},
        {OpenCrossPromoUrlStore,
         "com.other.game",
         {"market://details?id=com.other.game"},
         {"OpenCrossPromoUrlStore/com.other.game/None"}},
        {OpenUrlStore, "", {}, {}},
        {OpenUrlStore,
         "com.own.game",
         {"market://details?id=com.own.game"},
         {"OpenStoreURL/com.own.game/None"}},
    };
    for (const Case& c : cases) {
        bt_test::CrossPromoWorld w(1);
        c.open(c.googlePlayId, "123456");
        EXPECT_EQ(w.urls.Opened(), c.urls) << c.googlePlayId;
        EXPECT_EQ(w.analytics->events, c.events) << c.googlePlayId;
    }
}

} // namespace
