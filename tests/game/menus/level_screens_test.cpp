// The shipped game with its screens, driven by taps: buying the next track opens the level-completed
// screen, whose reward (90 coins, or 90 times the needle's multiplier for a watched video) flies to
// the coin counter, credited coin by coin, once before the next track loads; a failed level offers a revive
// within a countdown and then the level-failed screen, whose tap restarts the level. Rewarded videos come
// from a scripted ads manager that the test answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/dummy/CrossPromoVid.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/feedback/CollectableSender.h"
#include "game/hud/HUDManager.h"
#include "game/menus/Screen_LevelFailedwithRevive.h"
#include "game/menus/UIConfetti.h"
#include "game/rateus/RateUsPopUp.h"
#include "game/storage/StorageManager.h"
#include "tests/game/menus/ScreensGame.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::ScreensGame;

// The next track starts, once, with the money at exactly `i_Money`.
void ExpectNextTrackWith(ScreensGame& g, int i_Money) {
    // ASSERT_TRUE leaves only this helper, not the test that called it, so each caller makes the
    // call its last statement. The money is read after the track has started, which also catches a
    // coin credited during the switch.
    ASSERT_TRUE(g.NextTrackStarted());
    EXPECT_EQ(g.Money(), i_Money);
    EXPECT_EQ(g.switches, 1);
}

// No Thanks is tapped three times: before it has faded in, once it is pressable, and while the
// coins already fly. Only the middle tap may pay, so the total has to stop at paidForTrack + 90.
TEST(LevelCompletedScreenTest, NoThanksPaysTheNinetyCoinsOnceThenTheNextTrackLoads) {
    ScreensGame g;
    g.BuyNextTrack();
    EXPECT_EQ(
        g.In("Screen_LevelCompleted", "Normal Amount to Receive").GetComponent<engine::Text>()->GetText(),
        "+ 90");
    EXPECT_EQ(g.In("Screen_LevelCompleted", "Level Number").GetComponent<engine::Text>()->GetText(),
              "LEVEL 1")
        << "the level just completed";
    // 180 is 90 times 2, the multiplier of the needle's first sector, so the text has to be read
    // before the needle moves on.
    EXPECT_EQ(g.In("Screen_LevelCompleted", "Reward Text").GetComponent<engine::Text>()->GetText(), "180")
        << "the claim offers twice the reward while the needle stays in its first sector";
    EXPECT_EQ(g.switches, 0) << "the switch waits for the screen";

    engine::GameObject& noThanks = g.In("Screen_LevelCompleted", "No Thanks Button");
    const engine::Canvas& hud = *HUDManager::Instance().m_Canvas.Get();
    const int screensOrder = g.Find("Screens").GetComponent<engine::Canvas>()->SortingOrder();
    // A plain copy taken before the taps, because the HUD's order is raised during the coin
    // flight; `hud` is a reference and reads the live value, so the two can be compared at the
    // end.
    const int hudOrder = hud.SortingOrder();
    g.Tap(noThanks);
    EXPECT_EQ(g.Money(), g.paidForTrack) << "the button is not pressable before it has faded in";
    g.Seconds(2.0f);
    g.Tap(noThanks);
    EXPECT_EQ(g.Money(), g.paidForTrack) << "nothing is credited before a coin lands";
    EXPECT_GT(hud.SortingOrder(), screensOrder) << "the coins and their counter draw over the screen";
    g.Tap(noThanks);
    EXPECT_EQ(g.MoneyUntil(g.paidForTrack + 90).back(), g.paidForTrack + 90);
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted")) << "the screen waits for the last coin";
    g.Seconds(0.2f);
    EXPECT_EQ(g.Money(), g.paidForTrack + 90) << "the reward is paid once";

    ASSERT_TRUE(g.NextTrackStarted());
    EXPECT_FALSE(g.Opened("Screen_LevelCompleted"));
    EXPECT_EQ(g.switches, 1);
    EXPECT_EQ(hud.SortingOrder(), hudOrder) << "and under the screens again once it has closed";
    EXPECT_LT(hud.SortingOrder(), screensOrder);
    EXPECT_EQ(StorageManager::Instance().CurrentLevel(), 2);
    g.Seconds(7); // past the automatic close, which was dropped when the screen closed
    EXPECT_EQ(g.switches, 1);
    EXPECT_EQ(StorageManager::Instance().CurrentLevel(), 2);
}

TEST(LevelCompletedScreenTest, AWatchedVideoPaysTheMultiplierTheNeedleStoodOnWhenPressed) {
    ScreensGame g;
    g.BuyNextTrack();
    Button_ClaimMoney_RV_2& claim = g.Claim();
    g.Seconds(0.5f); // the needle sweeps into another sector
    g.Tap(g.In("Screen_LevelCompleted", "Claim Button"));
    ASSERT_TRUE(g.ads->success) << "the video was asked for";
    EXPECT_EQ(g.ads->placements.back(), "LevelCompleted_ClaimRV");
    // Both are read after the tap: the needle moves until the press, so an earlier reading could
    // belong to another sector.
    const float angle = claim.NeedleAngle();
    const int multiplier = claim.m_MoneyMultiplier;
    // At 2 the test could not tell a payout that follows the needle from one that uses the first
    // sector regardless.
    EXPECT_GT(multiplier, 2) << "the needle left the first sector (at " << angle << " degrees)";

    g.Seconds(1); // the video plays; the needle waits
    EXPECT_FLOAT_EQ(claim.NeedleAngle(), angle);
    EXPECT_EQ(g.Money(), g.paidForTrack);
    const UIConfetti& confetti =
        *ScreensGame::Menus().GetMenuScreen<Screen_LevelCompleted>()->m_Confetti.at(0);
    EXPECT_EQ(confetti.Bursts(), 1) << "when the screen opened";
    ASSERT_TRUE(g.ads->Answer(true));
    EXPECT_EQ(g.Money(), g.paidForTrack) << "nothing is credited before a coin lands";
    EXPECT_EQ(confetti.Bursts(), 2) << "again for the claimed reward";
    const std::vector<int> seen = g.MoneyUntil(g.paidForTrack + 90 * multiplier);
    EXPECT_GT(seen.size(), 3u) << "the money rises in steps as the coins land";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), g.paidForTrack + 90 * multiplier);

    ASSERT_TRUE(g.NextTrackStarted());
    EXPECT_EQ(g.switches, 1);
    EXPECT_EQ(g.Money(), g.paidForTrack + 90 * multiplier) << "nothing else is paid";
}

TEST(LevelCompletedScreenTest, AFailedVideoPaysNothingAndNoThanksStillPaysTheNinetyOnce) {
    ScreensGame g;
    g.BuyNextTrack();
    g.Tap(g.In("Screen_LevelCompleted", "Claim Button"));
    ASSERT_TRUE(g.ads->Answer(false)); // failed, or closed before the end
    g.Seconds(0.1f);
    EXPECT_EQ(g.Money(), g.paidForTrack);
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted")) << "the offer stays";

    // Gives No Thanks time to become pressable; some 2.6 s after opening is still far from the
    // automatic close at 15 s.
    g.Seconds(2.5f);
    g.Tap(g.In("Screen_LevelCompleted", "No Thanks Button"));
    EXPECT_EQ(g.MoneyUntil(g.paidForTrack + 90).back(), g.paidForTrack + 90);
    ExpectNextTrackWith(g, g.paidForTrack + 90);
}

// With the coin sender disabled no coin can land to carry the credit, so the tap itself has to
// pay. The money is therefore checked with no wait, at the moment where the first test still
// expects it unchanged.
TEST(LevelCompletedScreenTest, WithoutARunningCoinSenderNoThanksPaysAtOnce) {
    ScreensGame g;
    g.BuyNextTrack();
    Screen_LevelCompleted& screen = *ScreensGame::Menus().GetMenuScreen<Screen_LevelCompleted>();
    ASSERT_TRUE(screen.m_CoinSender);
    screen.m_CoinSender->Enabled(false);
    g.Seconds(2.0f);
    g.Tap(g.In("Screen_LevelCompleted", "No Thanks Button"));
    EXPECT_EQ(g.Money(), g.paidForTrack + 90);
    ExpectNextTrackWith(g, g.paidForTrack + 90);
}

TEST(LevelCompletedScreenTest, UnansweredTheScreenClosesByItselfPayingNothing) {
    ScreensGame g;
    g.BuyNextTrack();
    // Half a second short of the 15 s delay: the screen has to be open here and gone soon after,
    // which bounds the delay from both sides.
    g.Seconds(14.5f);
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted")) << "a reading player has the time to press";
    ASSERT_TRUE(g.NextTrackStarted(3)) << "AutoCloseDelay is 15 s";
    EXPECT_EQ(g.Money(), g.paidForTrack);
    EXPECT_EQ(g.switches, 1);
}

TEST(LevelCompletedScreenTest, NoThanksShowsEarlyEnoughToRead) {
    ScreensGame g;
    g.BuyNextTrack();
    // The first test taps right after opening and gets nothing; together the two place the moment
    // the button becomes pressable between the opening and 1.3 s.
    g.Seconds(1.3f);
    g.Tap(g.In("Screen_LevelCompleted", "No Thanks Button"));
    EXPECT_EQ(g.MoneyUntil(g.paidForTrack + 90).back(), g.paidForTrack + 90)
        << "the button is pressable about a second and a half after the screen opened";
}

// The player claims 1 s after the screen opens and the video runs past the automatic close: the
// screen waits for it, the reward flies coin by coin, and it is paid once, in full.
TEST(LevelCompletedScreenTest, AVideoRunningPastTheAutoCloseHoldsTheScreenAndItsRewardFlies) {
    ScreensGame g;
    g.BuyNextTrack();
    Button_ClaimMoney_RV_2& claim = g.Claim();
    g.Seconds(1);
    g.Tap(g.In("Screen_LevelCompleted", "Claim Button"));
    ASSERT_TRUE(g.ads->success) << "the video was asked for";
    const int reward = 90 * claim.m_MoneyMultiplier;
    g.Seconds(4);
    g.Tap(g.In("Screen_LevelCompleted", "No Thanks Button"));
    // The waits add up to 1 + 4 + 20 = 25 s, ten more than the automatic close needs. No Thanks
    // was tapped at about 5 s, long after its fade-in, so only the pending video keeps it from
    // paying.
    g.Seconds(20);
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted")) << "the video is still open";
    EXPECT_EQ(g.switches, 0);
    EXPECT_EQ(g.Money(), g.paidForTrack) << "no thanks pays nothing while a video may still pay";

    ASSERT_TRUE(g.ads->Answer(true));
    const std::vector<int> seen = g.MoneyUntil(g.paidForTrack + reward);
    EXPECT_GT(seen.size(), 3u) << "the reward flies and lands coin by coin";
    EXPECT_EQ(seen.back(), g.paidForTrack + reward);
    ExpectNextTrackWith(g, g.paidForTrack + reward);
}

// Anything in front of the screen stops its clock: another full-screen ad, the rate-us pop-up, the
// cross-promotion window.
TEST(LevelCompletedScreenTest, AnOverlayInFrontHoldsTheAutoCloseUntilItGoes) {
    ScreensGame g;
    g.BuyNextTrack();
    Screen_LevelCompleted& screen = *ScreensGame::Menus().GetMenuScreen<Screen_LevelCompleted>();
    g.ads->otherAdOpen = true;
    // Each overlay stays for 20 s, longer than the whole 15 s delay, so a single one that failed
    // to stop the clock would be enough to close the screen.
    g.Seconds(20);
    g.ads->otherAdOpen = false;
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted")) << "not under an interstitial";

    RateUsPopUp* rateUs = RateUsPopUp::Current();
    ASSERT_NE(rateUs, nullptr);
    rateUs->ShowRateUs();
    g.Seconds(20);
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted")) << "not under the rate-us pop-up";
    // After 40 s behind two overlays, less than one of the 15 s may have been counted. An open
    // screen alone would not show how much of the delay is left.
    EXPECT_GT(screen.AutoCloseLeft(), 14.0f);
    g.Tap(rateUs->ButtonLater->gameObject());
    ASSERT_FALSE(rateUs->IsShowing());

    CrossPromoVid* promo = g.world->GetScene().FindObjectOfType<CrossPromoVid>(true);
    ASSERT_NE(promo, nullptr);
    promo->ShowOnFirstLaunch = true; // the test's save is a first run
    promo->Show();
    g.Seconds(20);
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted")) << "not under the cross-promotion window";
    promo->closeWindow();
    // One second short of the delay, counted from the closing of the promotion window: the 60 s
    // behind overlays must not shorten it.
    g.Seconds(14);
    EXPECT_TRUE(g.Opened("Screen_LevelCompleted")) << "its own 15 s start once it is in front";
    ASSERT_TRUE(g.NextTrackStarted(3));
    EXPECT_EQ(g.Money(), g.paidForTrack);
}

// A close asked for while the coins fly (the menu manager's, a reset's) waits for the last coin.
TEST(LevelCompletedScreenTest, AClosePressedWhileTheRewardFliesLetsItLandWhole) {
    ScreensGame g;
    g.BuyNextTrack();
    g.Seconds(2.0f);
    g.Tap(g.In("Screen_LevelCompleted", "No Thanks Button"));
    // Fatal, because the close below has to arrive while the reward is still unpaid; otherwise the
    // test would not exercise a close during the flight.
    ASSERT_EQ(g.Money(), g.paidForTrack) << "the coins are on their way";
    ScreensGame::Menus().CloseMenuScreen("Screen_LevelCompleted");
    EXPECT_EQ(g.MoneyUntil(g.paidForTrack + 90).back(), g.paidForTrack + 90);
    ExpectNextTrackWith(g, g.paidForTrack + 90);
}

TEST(ReviveScreenTest, TheCountdownRunsOutIntoTheLevelFailedScreenWhoseTapRestarts) {
    ScreensGame g;
    GameManager::Instance().MaxContinueAmount(1);
    GameManager::Instance().GameOver(false);
    g.Seconds(0.3f);
    ASSERT_TRUE(g.Opened("Screen_LevelFailedwithRevive"));
    auto& revive = *ScreensGame::Menus().GetMenuScreen<Screen_LevelFailedwithRevive>();
    const engine::Text& time = *revive.m_ReviveTime.Get();
    EXPECT_EQ(time.GetText(), "10");
    // About 1.5 s have now passed, leaving 8.5 s: the ceiling gives 9 and the circle is filled to
    // 0.85. The tolerance of 0.05 equals half a second of countdown, room for the extra frames.
    g.Seconds(1.2f);
    EXPECT_EQ(time.GetText(), "9") << "the ceiling of the seconds left";
    EXPECT_NEAR(revive.m_RVCircle->FillAmount(), 8.5f / 10, 0.05f);

    // Brings the total to 10.5 s, past the 10 s countdown, with half a second over for the change
    // of screens.
    g.Seconds(9);
    EXPECT_FALSE(g.Opened("Screen_LevelFailedwithRevive"));
    EXPECT_TRUE(g.Opened("Screen_LevelFailed"));
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::GameOver);

    g.Tap(g.In("Screen_LevelFailed", "Tap To Restart"));
    g.Seconds(0.3f);
    EXPECT_FALSE(g.Opened("Screen_LevelFailed"));
    // Either state counts, as 0.3 s after the tap the level may have started already or still be
    // in Idle.
    EXPECT_TRUE(LevelManager::Instance().IsGameStarted ||
                GameManager::Instance().GameState == eGameState::Idle)
        << "the level was reset and loads again";
}

TEST(ReviveScreenTest, AWatchedVideoContinuesTheLevelAndAFailedOnePausesTheCountdownMeanwhile) {
    ScreensGame g;
    GameManager::Instance().MaxContinueAmount(1);
    GameManager::Instance().GameOver(false);
    g.Seconds(0.3f);
    auto& revive = *ScreensGame::Menus().GetMenuScreen<Screen_LevelFailedwithRevive>();
    g.Tap(g.In("Screen_LevelFailedwithRevive", "Revive Button"));
    ASSERT_TRUE(g.ads->fail) << "the video was asked for";
    EXPECT_EQ(g.ads->placements.back(), "LevelFailedRevive_ReviveRV");
    const float left = revive.m_CurrReviveDuration;
    g.Seconds(2);
    EXPECT_FLOAT_EQ(revive.m_CurrReviveDuration, left) << "paused while the video plays";
    ASSERT_TRUE(g.ads->Answer(false));
    g.Seconds(1);
    EXPECT_LT(revive.m_CurrReviveDuration, left) << "running again";

    // With the second before it, 4.5 s of countdown run after the failed video. About 5 of the 10
    // s are left, so the offer is still open when the button reacts again.
    g.Seconds(3.5f); // the buttons were blocked for RV_ButtonBlockDuration
    g.Tap(g.In("Screen_LevelFailedwithRevive", "Revive Button"));
    ASSERT_TRUE(g.ads->Answer(true));
    g.Seconds(0.3f);
    EXPECT_FALSE(g.Opened("Screen_LevelFailedwithRevive"));
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Playing);
    // Two videos were asked for but one is counted: the failed one must not use up the single
    // continue allowed above.
    EXPECT_EQ(GameManager::Instance().CurrContinueAmount, 1);
    // Longer than the 5 s or so that were left, so a countdown still running would have reached
    // zero and opened the level-failed screen by now.
    g.Seconds(10);
    EXPECT_FALSE(g.Opened("Screen_LevelFailed")) << "the countdown died with the revive";
}

} // namespace
