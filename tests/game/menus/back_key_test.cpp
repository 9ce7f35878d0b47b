// The back key (Esc) in the shipped game: it presses what a tap on the topmost screen's closing or
// declining control would (paying, restarting and switching tracks the same way), closes the
// cross-promotion window, answers the rate-us pop-up with "later", opens the settings when nothing is shown,
// and does nothing over a screen that must be answered, a control not yet pressable, or a full-screen ad.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/ads/dummy/CrossPromoVid.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/rateus/RateUsPopUp.h"
#include "tests/game/menus/ScreensGame.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::ScreensGame;

// The key goes down for a frame and comes back up, as the window delivers it.
void Escape(ScreensGame& g) {
    g.input->PushKey("Escape", true);
    g.world->Frame();
    g.input->PushKey("Escape", false);
    g.world->Frame();
}

TEST(BackKeyTest, OpensTheSettingsOverTheRunningLevelAndClosesThemAgain) {
    ScreensGame g;
    g.Seconds(0.5f);
    ASSERT_FALSE(ScreensGame::Menus().IsAnyScreenShown());
    Escape(g);
    g.Seconds(0.5f);
    EXPECT_TRUE(g.Opened("Screen_Settings"));
    Escape(g);
    g.Seconds(0.5f);
    EXPECT_FALSE(g.Opened("Screen_Settings"));
    EXPECT_FALSE(ScreensGame::Menus().IsAnyScreenShown()) << "back to the level, no welcome screen";
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Playing);
}

TEST(BackKeyTest, DeclinesTheLevelCompletedRewardOnlyOnceNoThanksCanBePressed) {
    ScreensGame g;
    g.BuyNextTrack();
    Escape(g);
    g.Seconds(0.5f);
    EXPECT_EQ(g.Money(), g.paidForTrack) << "no thanks has not faded in yet";
    EXPECT_FALSE(g.Opened("Screen_Settings")) << "a shown screen keeps the settings shut";
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted"));

    g.Seconds(2.0f);
    Escape(g);
    EXPECT_EQ(g.MoneyUntil(g.paidForTrack + 90).back(), g.paidForTrack + 90) << "paid as no thanks pays";
    ASSERT_TRUE(g.NextTrackStarted());
    EXPECT_EQ(g.Money(), g.paidForTrack + 90);
    EXPECT_EQ(g.switches, 1);
}

TEST(BackKeyTest, AnswersTheRateUsPopUpWithLaterAndLeavesTheScreenUnderIt) {
    ScreensGame g;
    g.BuyNextTrack();
    g.Seconds(2.0f);
    RateUsPopUp* rateUs = RateUsPopUp::Current();
    ASSERT_NE(rateUs, nullptr);
    rateUs->ShowRateUs();
    g.world->Frame();
    Escape(g);
    EXPECT_FALSE(rateUs->IsShowing());
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted"));
    EXPECT_EQ(g.Money(), g.paidForTrack) << "only the pop-up was answered";
}

TEST(BackKeyTest, ClosesTheCrossPromotionWindowAndKeepsTheClose) {
    ScreensGame g;
    CrossPromoVid* promo = g.world->GetScene().FindObjectOfType<CrossPromoVid>(true);
    ASSERT_NE(promo, nullptr);
    promo->ShowOnFirstLaunch = true; // the test's save is a first run
    promo->Show();
    g.Seconds(0.5f);
    ASSERT_TRUE(promo->gameObject().ActiveSelf());
    Escape(g);
    EXPECT_FALSE(promo->gameObject().ActiveSelf());
    EXPECT_TRUE(promo->m_StartCounters) << "closed as its close button closes it";
    g.Seconds(0.5f);
    EXPECT_FALSE(g.Opened("Screen_Settings")) << "one key, one answer";
}

TEST(BackKeyTest, DeclinesTheReviveThenRestartsFromTheLevelFailedScreen) {
    ScreensGame g;
    GameManager::Instance().MaxContinueAmount(1);
    GameManager::Instance().GameOver(false);
    g.Seconds(2.5f);
    ASSERT_TRUE(g.Opened("Screen_LevelFailedwithRevive"));
    Escape(g);
    g.Seconds(1.0f);
    EXPECT_FALSE(g.Opened("Screen_LevelFailedwithRevive"));
    ASSERT_TRUE(g.Opened("Screen_LevelFailed"));
    Escape(g);
    g.Seconds(0.3f);
    EXPECT_FALSE(g.Opened("Screen_LevelFailed"));
    EXPECT_FALSE(g.Opened("Screen_Settings"));
}

TEST(BackKeyTest, DoesNothingOverTheConsentScreenOrAFullScreenAd) {
    struct Case {
        const char* what;
        bool consent;
        bool ad;
    };
    for (const Case& c : {Case{"consent screen", true, false}, Case{"full-screen ad", false, true}}) {
        SCOPED_TRACE(c.what);
        ScreensGame g;
        g.Seconds(0.5f);
        if (c.consent)
            ScreensGame::Menus().OpenMenuScreen("Screen_GDPR", false);
        g.ads->otherAdOpen = c.ad;
        g.Seconds(0.5f);
        Escape(g);
        g.Seconds(0.5f);
        EXPECT_FALSE(g.Opened("Screen_Settings"));
        EXPECT_EQ(g.Opened("Screen_GDPR"), c.consent);
    }
}

} // namespace
