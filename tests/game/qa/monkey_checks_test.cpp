// The monkey player's rules, each fed a small state by hand: a broken one makes it fire (once per
// fault, with what differed), a clean one keeps it quiet, and the transient states of real play
// (a reward in flight, a screen fading out, a merge under way) do not count as faults.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/qa/monkey/AdCheck.h"
#include "game/qa/monkey/BallCheck.h"
#include "game/qa/monkey/HudCheck.h"
#include "game/qa/monkey/MoneyCheck.h"
#include "game/qa/monkey/RestartCheck.h"
#include "game/qa/monkey/ScreenCheck.h"
#include "game/qa/monkey/ViolationLog.h"

namespace {

using namespace CorvaneSDKSlim::Monkey;

// Runs `observe` once per frame (60 a second) from `from` to `to` seconds; every fault it told.
template <class F>
std::vector<std::string> Frames(double from, double to, F observe) {
    std::vector<std::string> told;
    for (double t = from; t <= to + 1e-9; t += 1.0 / 60)
        if (std::optional<std::string> broken = observe(t))
            told.push_back(*broken);
    return told;
}

TEST(MonkeyMoneyCheck, BooksThatAgreeStayQuiet) {
    MoneyCheck money;
    money.Start(50);
    money.Earned(30);
    money.Paid(20);
    money.Rewarded(180);
    EXPECT_EQ(money.Expected(), 240);
    EXPECT_TRUE(Frames(0, 60, [&](double t) { return money.Observe(t, 240); }).empty());
    EXPECT_TRUE(money.Settled());
}

TEST(MonkeyMoneyCheck, AFlyingRewardMayLagForAMoment) {
    MoneyCheck money(10);
    money.Start(50);
    money.Rewarded(180); // granted; its coins land 2 s later
    const auto told = Frames(0, 30, [&](double t) { return money.Observe(t, t < 2 ? 50 : 230); });
    EXPECT_TRUE(told.empty());
}

TEST(MonkeyMoneyCheck, ALostOrDoubledRewardIsToldOnceWithTheBooks) {
    struct Case {
        const char* name;
        long long money; // what the counter ends at after a reward of 180 on 55 coins
        const char* says;
    };
    for (const Case& c :
         {Case{"lost", 55, "short of 180 coins"}, Case{"doubled", 415, "over by 180 coins"}}) {
        SCOPED_TRACE(c.name);
        MoneyCheck money(10);
        money.Start(55);
        money.Rewarded(180);
        const auto told = Frames(0, 40, [&](double t) { return money.Observe(t, c.money); });
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.says), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("rewards 180"), std::string::npos) << told[0];
        // The books took the money as it is: the next fault is told on its own.
        EXPECT_FALSE(money.Observe(41, c.money));
        EXPECT_TRUE(money.Settled());
    }
}

TEST(MonkeyAdCheck, AnInterstitialOverAnOpenAdFires) {
    AdCheck ads;
    EXPECT_FALSE(ads.Shown(10, AdCheck::eFormat::Rewarded, "LevelCompleted_ClaimRV"));
    const auto broken = ads.Shown(12, AdCheck::eFormat::Interstitial, "None");
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("while a rewarded video was open since 0:10.0"), std::string::npos) << *broken;
}

TEST(MonkeyAdCheck, NoInterstitialForALevelAVideoPaidFor) {
    AdCheck ads;
    ads.LevelStarted(0);
    EXPECT_FALSE(ads.Shown(10, AdCheck::eFormat::Rewarded, "Free"));
    ads.Closed(15, AdCheck::eFormat::Rewarded, true);
    ads.LevelCompleted();
    // Right after the video (the fault of a decision taken before the flag was set).
    const auto during = ads.Shown(16, AdCheck::eFormat::Interstitial, "None");
    ASSERT_TRUE(during);
    EXPECT_NE(during->find("a rewarded video paid for at 0:15.0"), std::string::npos) << *during;
    ads.Closed(20, AdCheck::eFormat::Interstitial, false);
    // At the next level's load, within the bound after its start: still the paid level's.
    ads.LevelStarted(30);
    EXPECT_TRUE(ads.Shown(31, AdCheck::eFormat::Interstitial, "None"));
    ads.Closed(35, AdCheck::eFormat::Interstitial, false);
    // Later on the new level, and after a level won with no paid video: allowed.
    EXPECT_FALSE(ads.Shown(60, AdCheck::eFormat::Interstitial, "None"));
    ads.Closed(65, AdCheck::eFormat::Interstitial, false);
    ads.LevelCompleted();
    EXPECT_FALSE(ads.Shown(70, AdCheck::eFormat::Interstitial, "None"));
}

TEST(MonkeyAdCheck, ARestartKeepsTheLevelsRuleAndSaysSo) {
    AdCheck ads;
    EXPECT_FALSE(ads.Shown(10, AdCheck::eFormat::Rewarded, "Free"));
    ads.Closed(15, AdCheck::eFormat::Rewarded, true);
    ads.Restarted();
    ads.LevelStarted(40); // the same level, on the new launch
    ads.LevelCompleted();
    const auto broken = ads.Shown(90, AdCheck::eFormat::Interstitial, "None");
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("(the game was restarted since)"), std::string::npos) << *broken;
}

TEST(MonkeyAdCheck, AnUnpaidVideoLeavesTheInterstitialsAlone) {
    AdCheck ads;
    EXPECT_FALSE(ads.Shown(10, AdCheck::eFormat::Rewarded, "Free"));
    ads.Closed(11, AdCheck::eFormat::Rewarded, false); // closed early
    ads.LevelCompleted();
    EXPECT_FALSE(ads.Shown(16, AdCheck::eFormat::Interstitial, "None"));
}

TEST(MonkeyAdCheck, AnAdThatNeverClosesIsToldOnce) {
    AdCheck ads;
    EXPECT_FALSE(ads.Shown(0, AdCheck::eFormat::Rewarded, "Free"));
    const auto told = Frames(0, 200, [&](double t) { return ads.Observe(t); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("never closed"), std::string::npos);
    ads.Closed(201, AdCheck::eFormat::Rewarded, true);
    EXPECT_FALSE(ads.FullScreenOpen());
    EXPECT_TRUE(Frames(201, 400, [&](double t) { return ads.Observe(t); }).empty());
}

TEST(MonkeyHudCheck, AMissingHudWithNothingOpenFiresOnceAfterTheGrace) {
    HudCheck hud(3);
    // A screen open hides the HUD: fine. It closes; the HUD fades back in within a second: fine.
    EXPECT_TRUE(Frames(0, 10, [&](double t) { return hud.Observe(t, t < 5, t >= 6, "alpha 0.00"); }).empty());
    // The screen went, the HUD never came back.
    const auto told = Frames(20, 40, [&](double t) { return hud.Observe(t, t < 21, false, "alpha 0.00"); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("HUD is not shown (alpha 0.00) since 0:21.0"), std::string::npos) << told[0];
}

TEST(MonkeyScreenCheck, AStuckScreenAndOneHiddenWithoutItsCloseFire) {
    ScreenCheck screens({60, 3});
    std::vector<std::string> told;
    for (double t = 0; t <= 100; t += 0.5) {
        // Settings opens at 10 and never closes; the level-completed screen opens and closes in
        // time; a screen listed open from 50 is out of sight (hidden by a reset).
        std::vector<std::string> shown, listed;
        if (t >= 10)
            shown.push_back("Screen_Settings");
        if (t >= 20 && t < 26)
            shown.push_back("Screen_LevelCompleted");
        listed = shown;
        if (t >= 50)
            listed.push_back("Screen_Welcome");
        for (const std::string& s : screens.Observe(t, shown, listed))
            told.push_back(s);
    }
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("Screen_Welcome listed open but out of sight"), std::string::npos) << told[0];
    EXPECT_NE(told[1].find("Screen_Settings open and not closed since 0:10.0"), std::string::npos) << told[1];
}

TEST(MonkeyBallCheck, ABallLostWhilePlayingFires) {
    BallCheck balls(5);
    // A merge takes two balls and gives one a frame later; a level switch counts nothing.
    EXPECT_TRUE(
        Frames(0, 10, [&](double t) { return balls.Observe(t, t<8, t> 3 && t < 3.05 ? 4 : 5, 5); }).empty());
    const auto told = Frames(20, 40, [&](double t) { return balls.Observe(t, true, 4, 5); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("4 ball(s) in play but the save owns 5"), std::string::npos) << told[0];
}

TEST(MonkeyRestartCheck, TheSameStateAgreesAndEveryDifferenceIsTold) {
    GameState before;
    before.money = 420;
    before.level = 3;
    before.upgrades = {{"AddBallUpgradeLevel", 4}, {"PlatformUpgradeLevel", 2}};
    before.balls = {1, 1, 2};
    before.platforms = {{"A", {1.444f, 9.957f}}, {"B", {-1.0f, 6.0f}}};
    EXPECT_TRUE(CompareRestart(before, before, 50).empty());
    GameState nudged = before;
    nudged.platforms["A"].x += 0.01f; // within the tolerance
    EXPECT_TRUE(CompareRestart(before, nudged, 50).empty());

    GameState after = before;
    after.money = 400;
    after.upgrades["PlatformUpgradeLevel"] = 1;
    after.balls = {1, 2};
    after.platforms["A"] = {1.356f, 9.957f};
    after.platforms.erase("B");
    const std::vector<std::string> told = CompareRestart(before, after, 50);
    ASSERT_EQ(told.size(), 5u);
    EXPECT_EQ(told[0], "money 420 before, 400 after");
    EXPECT_EQ(told[1], "upgrade PlatformUpgradeLevel at level 2 before, 1 after");
    EXPECT_EQ(told[2], "balls 1 1 2 before, 1 2 after");
    EXPECT_EQ(told[3], "platform A at 1.444 9.957 before, 1.356 9.957 after (0.088 off)");
    EXPECT_EQ(told[4], "platform B at -1.000 6.000 before, missing after");
}

TEST(MonkeyRestartCheck, ATrackLoadsWithTheStartingCoins) {
    GameState before, after;
    before.money = 21;
    after.money = 50;
    EXPECT_TRUE(CompareRestart(before, after, 50).empty());
    after.money = 60;
    EXPECT_EQ(CompareRestart(before, after, 50).size(), 1u);
}

TEST(MonkeyViolationLog, AKindThatKeepsBreakingIsToldAFewTimesThenCounted) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ViolationLog log(out, 2);
    for (int i = 0; i < 5; ++i)
        log.Add("hud", 60.0 * i, "the HUD is gone");
    log.Add("money", 3725.5, "money 55 but the books say 235");
    log.Summarise();
    EXPECT_EQ(log.Total(), 6);
    EXPECT_EQ(log.Count("hud"), 5);
    std::rewind(out);
    std::string text;
    char line[256];
    while (std::fgets(line, sizeof line, out))
        text += line;
    std::fclose(out);
    EXPECT_EQ(text, "violation: hud at 0:00.0: the HUD is gone\n"
                    "violation: hud at 1:00.0: the HUD is gone\n"
                    "violation: hud: more of this kind are counted, not told\n"
                    "violation: money at 1:02:05.5: money 55 but the books say 235\n"
                    "violation: hud: 5 in all, from 0:00.0 to 4:00.0\n");
}

} // namespace
