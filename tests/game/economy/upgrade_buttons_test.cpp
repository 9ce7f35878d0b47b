// The upgrade buttons: prices shown and paid, the status re-check after every purchase, "MAX" for
// impossible upgrades, the free offer, the level reset at level completion and the platform button
// giving way to the next-track button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Component.h"
#include "game/balls/BallSpawner.h"
#include "game/core/GameManagerBase.h"
#include "game/economy/AddBallUpgrade.h"
#include "game/economy/FreeButton.h"
#include "game/economy/MergeUpgrade.h"
#include "game/economy/NextTrackUpgrade.h"
#include "game/economy/PlatformUpgrade.h"
#include "game/track/PlatformParent.h"
#include "game/ui/ExtendedButton_RV.h"
#include "tests/game/economy/UpgradeTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::UpgradeTestWorld;
using GameManagerV1::GameManagerBase;

// The price climbs by 5, then 10, then 20, and keeps that last step: 20, 25, 35, 55, 75, 95. The
// six purchases cost 305 in all, so the 1000 given at the start never runs short and no click is
// refused for lack of money.
TEST(UpgradeButtonsTest, AddBallPricesClimbTheStepsAndEveryPurchasePaysTheOldPrice) {
    UpgradeTestWorld w;
    auto& ball = w.Button<AddBallUpgrade>("AddBall");
    w.Money(1000);
    std::vector<std::string> shown;
    std::vector<int> paid;
    for (int i = 0; i < 6; ++i) {
        w.Frame();
        // The label is read before the click, because the purchase moves it on to the next price.
        // Paying is measured separately as the drop in money, so a label and a payment that
        // disagree show up as two different lists.
        shown.push_back(w.Cost(ball));
        const int before = w.Money();
        w.Click(ball);
        paid.push_back(before - w.Money());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"$20", "$25", "$35", "$55", "$75", "$95"}));
    EXPECT_EQ(paid, (std::vector<int>{20, 25, 35, 55, 75, 95}));
    EXPECT_EQ(engine::Prefs::GetInt("AddBall"), 6) << "the level lives under the object name";
}

TEST(UpgradeButtonsTest, MergePricesGrowByTheIncrement) {
    UpgradeTestWorld w;
    auto& merge = w.Button<MergeUpgrade>("Merge");
    w.Money(1000);
    // Merging counts as impossible until this event says otherwise. Without it the label would
    // read "MAX" and the clicks would buy nothing.
    BallSpawner::OnMergeable.Raise(true);
    std::vector<std::string> shown;
    // No frame runs inside this loop, so each label has to follow from the purchase before it. The
    // step is a constant 3: 20, 23, 26.
    for (int i = 0; i < 3; ++i) {
        shown.push_back(w.Cost(merge));
        w.Click(merge);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"$20", "$23", "$26"}));
}

TEST(UpgradeButtonsTest, NextTrackPriceFollowsTheLevelReached) {
    UpgradeTestWorld w;
    auto& next = w.Button<NextTrackUpgrade>("NextTrack");
    // Each level adds 25000 until level 3. Level 7 would come to 200000 at that step, but it stays
    // at 100000, which shows that the price stops climbing.
    const std::pair<int, const char*> cases[] = {
        {1, "$50000"}, {2, "$75000"}, {3, "$100000"}, {7, "$100000"}};
    for (const auto& [level, price] : cases) {
        StorageManager::Instance().CurrentLevel(level);
        // Only the stored level changed, so the details are worked out again by hand before the
        // label is read.
        next.UpdateDetails();
        EXPECT_EQ(w.Cost(next), price) << "level " << level;
    }
}

TEST(UpgradeButtonsTest, TheExactPriceBuysAndLeavesNothing) {
    // The money is the coin collectable or a plain amount, as the configuration says; a purchase
    // pays from whichever holds it.
    for (const bool collectables : {true, false}) {
        SCOPED_TRACE(collectables ? "money as the coin collectable" : "money as a plain amount");
        // A new world for each pass: the second one again expects the first price of 20 and a
        // level that ends at 1.
        UpgradeTestWorld w;
        // Set before any money is given, so that giving, paying and reading back all use the same
        // holder.
        w.config->HUD.IsUseCollectables = collectables;
        auto& ball = w.Button<AddBallUpgrade>("AddBall");
        w.Money(20);
        w.Frame();
        ASSERT_TRUE(w.Pressable(ball)) << "exactly the price is enough";
        w.Click(ball);
        EXPECT_EQ(w.Money(), 0);
        EXPECT_FALSE(w.Pressable(ball)) << "greyed out at once: the next ball costs 25";
        // With 0 left against a price of 25 this click must change nothing, so the stored level
        // stays at the 1 of the first purchase.
        w.Click(ball);
        EXPECT_EQ(engine::Prefs::GetInt("AddBall"), 1) << "a click that cannot be paid does nothing";
    }
}

TEST(UpgradeButtonsTest, APurchaseGreysOutEveryButtonItMadeUnaffordableInTheSameFrame) {
    UpgradeTestWorld w;
    auto& ball = w.Button<AddBallUpgrade>("AddBall");
    auto& platform = w.Button<PlatformUpgrade>("Platform");
    auto& merge = w.Button<MergeUpgrade>("Merge");
    BallSpawner::OnMergeable.Raise(true);
    // 30 covers any one of the three first prices of 20, but not two of them. After the platform
    // is paid, the 10 left is short of every button, including the two that were not clicked.
    w.Money(30);
    w.Frame();
    ASSERT_TRUE(w.Pressable(ball) && w.Pressable(platform) && w.Pressable(merge));
    w.Click(platform);
    EXPECT_EQ(w.Money(), 10);
    // No frame runs between the click and these checks, so the purchase itself has to refresh the
    // other buttons.
    EXPECT_FALSE(w.Pressable(ball));
    EXPECT_FALSE(w.Pressable(platform));
    EXPECT_FALSE(w.Pressable(merge));
    w.Money(100);
    w.Frame();
    EXPECT_TRUE(w.Pressable(ball) && w.Pressable(platform) && w.Pressable(merge))
        << "money earned is seen after the frame's updates";
}

TEST(UpgradeButtonsTest, MergeShowsMaxAndNoFreeOfferUntilAMergeIsPossible) {
    UpgradeTestWorld w;
    auto& merge = w.Button<MergeUpgrade>("Merge");
    // No money and a video ready would normally bring up the free offer, so only the impossible
    // merge can be what keeps it hidden here.
    w.Money(0);
    w.RewardVideo(true);
    w.Frame();
    EXPECT_EQ(w.Cost(merge), "MAX");
    EXPECT_FALSE(w.Pressable(merge));
    EXPECT_FALSE(w.FreeShown(merge)) << "no free offer for an impossible upgrade";

    BallSpawner::OnMergeable.Raise(true);
    EXPECT_EQ(w.Cost(merge), "$20");
    EXPECT_TRUE(w.FreeShown(merge)) << "possible, unaffordable, a video available";
    w.Money(20);
    w.Frame();
    EXPECT_TRUE(w.Pressable(merge));
    EXPECT_FALSE(w.FreeShown(merge));

    // The 20 is still there, so the button goes grey for the lost merge alone: being impossible
    // outranks being affordable.
    BallSpawner::OnMergeable.Raise(false);
    EXPECT_EQ(w.Cost(merge), "MAX");
    EXPECT_FALSE(w.Pressable(merge));
}

TEST(UpgradeButtonsTest, AddBallShowsMaxWhileThePipeIsFull) {
    UpgradeTestWorld w;
    auto& ball = w.Button<AddBallUpgrade>("AddBall");
    // 100 is well above the price of 20, so a button that cannot be pressed can only mean the full
    // pipe.
    w.Money(100);
    BallSpawner::OnBallSpawnable.Raise(false);
    EXPECT_EQ(w.Cost(ball), "MAX");
    EXPECT_FALSE(w.Pressable(ball));
    BallSpawner::OnBallSpawnable.Raise(true);
    EXPECT_EQ(w.Cost(ball), "$20");
    EXPECT_TRUE(w.Pressable(ball));
}

// A probe on the free offer: how often its object was switched on.
class EnableCounter final : public engine::Component {
    BT_COMPONENT(EnableCounter)
public:
    int enables = 0;
    // Counts every switch-on, including one undone within the same frame, which a look at the
    // object after the frame would miss.
    void OnEnable() override { ++enables; }
};

TEST(UpgradeButtonsTest, AtMaxWithAVideoReadyTheFreeOfferStaysOffFrameAfterFrame) {
    UpgradeTestWorld w;
    auto& ball = w.Button<AddBallUpgrade>("AddBall");
    auto* probe = ball.m_Free->AddComponent<EnableCounter>();
    w.Money(5);
    w.RewardVideo(true);
    ASSERT_TRUE(w.FreeShown(ball)) << "short of money, a video ready";
    BallSpawner::OnBallSpawnable.Raise(false); // the pipe is full: MAX
    // The offer has already been shown by now, so the count is compared with this value and not
    // with zero.
    const int before = probe->enables;
    for (int i = 0; i < 30; ++i)
        w.Frame();
    EXPECT_EQ(w.Cost(ball), "MAX");
    EXPECT_FALSE(w.FreeShown(ball));
    EXPECT_EQ(probe->enables, before) << "never switched on again, not even for a moment";
    BallSpawner::OnBallSpawnable.Raise(true);
    w.Frame();
    EXPECT_TRUE(w.FreeShown(ball)) << "room again: the offer is back";
}

TEST(UpgradeButtonsTest, LosingTheVideoWhileShortHidesTheFreeOfferAtOnce) {
    UpgradeTestWorld w;
    auto& ball = w.Button<AddBallUpgrade>("AddBall");
    w.Money(5);
    w.Frame();
    EXPECT_FALSE(w.FreeShown(ball));
    w.RewardVideo(true);
    EXPECT_TRUE(w.FreeShown(ball));
    w.RewardVideo(false);
    EXPECT_FALSE(w.FreeShown(ball)) << "hidden without waiting for a frame";
    w.Frame();
    EXPECT_FALSE(w.FreeShown(ball));
}

TEST(UpgradeButtonsTest, TheFreePurchaseSkipsThePaymentOnly) {
    UpgradeTestWorld w;
    auto& ball = w.Button<AddBallUpgrade>("AddBall");
    int added = 0;
    // Counts the event that asks for a ball, since the free way must still raise it exactly once.
    bt_test::Subscription<> count(UpgradeManager::OnAddBallClick, [&] { ++added; });
    w.Money(5);
    // 5 is short of the price of 20, so a normal click would be refused. Here the money stays at 5
    // while the label moves on to $25, the price of level 1.
    ball.UpgradeButtonPressedAbsolute();
    EXPECT_EQ(w.Money(), 5);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(w.Cost(ball), "$25");
}

TEST(UpgradeButtonsTest, CompletingALevelPutsEveryLevelBackToZero) {
    UpgradeTestWorld w;
    auto& ball = w.Button<AddBallUpgrade>("AddBall");
    auto& platform = w.Button<PlatformUpgrade>("Platform");
    w.Money(1000);
    w.Frame();
    w.Click(ball);
    w.Click(ball);
    w.Click(platform);
    // This key differs from the "AddBall" under which the button made here keeps its level. It is
    // written by hand to show that the reset also covers the manager's own key.
    engine::Prefs::SetInt(UpgradeManager::k_AddBallUpgradeLevel, 4);
    GameManagerBase::OnLevelCompleted.Raise();
    // The default of -1 tells a stored 0 from a key that was never written or was removed.
    EXPECT_EQ(engine::Prefs::GetInt("AddBall", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Platform", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(UpgradeManager::k_AddBallUpgradeLevel, -1), 0);
    // The flag stays up from the completed level until the next one starts.
    EXPECT_TRUE(UpgradeManager::Instance().IsUpgradeReset());
    GameManagerBase::OnLevelStarted.Raise();
    EXPECT_FALSE(UpgradeManager::Instance().IsUpgradeReset());
}

TEST(UpgradeButtonsTest, APlatformPurchaseAddsAPlatformAtThePriceOfTheOldLevel) {
    UpgradeTestWorld w;
    auto& platform = w.Button<PlatformUpgrade>("Platform");
    int added = 0;
    bt_test::Subscription<> count(UpgradeManager::OnAddPlatformClick, [&] { ++added; });
    w.Money(100);
    w.Frame();
    w.Click(platform);
    w.Click(platform);
    EXPECT_EQ(added, 2);
    // The first platform cost 20 and the second 30, so the latest price is the one paid last, not
    // the next one asked. Together they take 50 of the 100.
    EXPECT_EQ(UpgradeManager::Instance().LatestPlatformPrice(), 30);
    EXPECT_EQ(w.Money(), 50);
}

TEST(UpgradeButtonsTest, TheLastPlatformSwapsThePlatformButtonForTheNextTrackAndAResetHidesIt) {
    UpgradeTestWorld w;
    auto& next = w.Button<NextTrackUpgrade>("NextTrack", false);
    // Set after the next-track button exists and before the platform button is made, so that the
    // platform button can be given its successor. The cast leaves other kinds of upgrade alone.
    w.prepare = [&](UpgradeBase& u) {
        if (auto* p = dynamic_cast<PlatformUpgrade*>(&u))
            p->NextTrackButon = &next.gameObject();
    };
    auto& platform = w.Button<PlatformUpgrade>("Platform");
    w.Money(100);
    w.Frame();
    // Raises the stored level to 1, so that the 0 expected after the swap proves a reset and not
    // just an untouched value.
    w.Click(platform);
    ASSERT_EQ(engine::Prefs::GetInt("Platform"), 1);

    // Raised by hand in place of filling a real track. The swap, the level reset and the zero
    // scale are all checked before another frame runs.
    PlatformParent::OnAllPlatformSpawned.Raise();
    EXPECT_FALSE(platform.gameObject().ActiveSelf());
    EXPECT_TRUE(next.gameObject().ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("Platform", -1), 0) << "the retired button starts over";
    EXPECT_EQ(next.transform().LocalScale(), engine::Vec3(0, 0, 0)) << "it scales in";
    for (int i = 0; i < 30; ++i)
        w.Frame();
    EXPECT_NEAR(next.transform().LocalScale().x, UpgradeBase::k_Scale, 1e-4);

    GameManagerBase::OnGameReset.Raise();
    EXPECT_FALSE(next.gameObject().ActiveSelf());
}

TEST(UpgradeButtonsTest, APurchasePunchesTheButtonAndItComesBackToItsScale) {
    UpgradeTestWorld w;
    auto& ball = w.Button<AddBallUpgrade>("AddBall");
    w.Money(100);
    w.Frame();
    EXPECT_EQ(ball.transform().LocalScale(), engine::Vec3(1.2f, 1.2f, 1.2f));
    w.Click(ball);
    // One frame in, the punch must still be running. Thirty frames later it must be over, with the
    // scale back at 1.2 and no drift left behind.
    w.Frame();
    EXPECT_TRUE(w.tweens->IsTweening(ball.transform()));
    for (int i = 0; i < 30; ++i)
        w.Frame();
    EXPECT_FALSE(w.tweens->IsTweening(ball.transform()));
    EXPECT_NEAR(ball.transform().LocalScale().x, 1.2f, 1e-4);
}

} // namespace

namespace {

TEST(FreeButtonTest, AWatchedVideoBuysTheUpgradeWithoutPaymentAndNoVideoMeansNoOffer) {
    UpgradeTestWorld w;
    auto& ball = w.Button<AddBallUpgrade>("AddBall");
    engine::GameObject& free = *ball.m_Free.Get();
    auto* rv = free.AddComponent<ExtendedButton_RV>();
    auto* offer = free.AddComponent<FreeButton>();
    // The offer needs both links: the upgrade it buys for and the video button it sets up when it
    // shows.
    offer->m_MyButton = &ball;
    offer->m_ExtendedButton = rv;
    w.Money(5);
    w.Frame();
    EXPECT_FALSE(free.ActiveSelf()) << "the ads stand-in never has a video";

    w.RewardVideo(true);
    ASSERT_TRUE(free.ActiveSelf());
    EXPECT_TRUE(rv->m_IsSetup()) << "set up as it shows";
    // Called directly, as if the video had been watched to its end. The 5 stays unspent although
    // the price was 20, and the level still rises to 1.
    offer->claimRewardSuccess();
    EXPECT_EQ(w.Money(), 5);
    EXPECT_EQ(engine::Prefs::GetInt("AddBall"), 1);
    EXPECT_EQ(w.Cost(ball), "$25");
}

} // namespace
