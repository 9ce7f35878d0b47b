// The older coin icons: a coin taken from the CoinUI pool flies from its origin to the target by
// the linear or burst shape of the record, credits its cost as it lands (not before) and goes back
// to the pool; a mode the record does not know starts nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/feedback/CoinContainer.h"
#include "game/feedback/CoinSender.h"
#include "game/feedback/EarnObjectUI.h"
#include "game/feedback/PoolManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/feedback/FeedbackWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using namespace CorvaneSDKSlim::Animation;

// Coins are taken from a pool, flown between two rectangles on a canvas, and checked by position,
// width, stored money and pool size. The constructor builds the canvas, the origin, the target,
// the coin template and a record with both shapes; tests then pick a shape, start the flight and
// step the world with Seconds. Money moves when a coin lands, so checks are placed in flight and
// after landing. The last test goes one level up and lets a CoinSender split an amount over
// several coins.
struct EarnCoinTest : ::testing::Test {
    bt_test::FeedbackWorld w;
    StorageManager* storage = nullptr;
    PoolManager* pool = nullptr;
    engine::RectTransform* origin = nullptr;
    engine::RectTransform* target = nullptr;
    EarnObjectUIAnimData data;

    EarnCoinTest() {
        storage = w.Scene().CreateGameObject("StorageManager").AddComponent<StorageManager>();
        auto& canvas = w.Scene().CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>()->SizeDelta({540, 960});
        canvas.AddComponent<engine::Canvas>();
        // Origin and target differ in place and in size, so that both can be checked: they lie 650
        // apart (250 across, 600 up), and the width has to go from 80 to 40.
        origin = MakeRect(canvas, "Reward", {-100, -200}, {80, 80});
        target = MakeRect(canvas, "Counter", {150, 400}, {40, 40});
        w.AddTemplate("templates/coin", R"({"objects": [{"name": "Coin", "rect": {"sizeDelta": [30, 30]},
            "components": [{"type": "EarnCoinUI"}]}]})");
        // The pool names its template by path, so the template is added first.
        pool = &w.MakePool({{ePoolType::CoinUI, bt_test::Config("templates/coin", 2)}});
        // The durations set here add up to 0.7 s for either shape. The flight test relies on that:
        // it looks at 0.4 s, in flight, and at 0.9 s, after landing. Longer durations need later
        // checks.
        data.LinearMode.InitialSizeDeltaAmount = 60;
        data.LinearMode.InitialSizeDeltaDuration = 0.2f;
        data.LinearMode.InitialMoveOffset = {0, 50, 0};
        data.LinearMode.FinalSizeDeltaAmount = 50;
        data.LinearMode.FinalSizeDeltaDuration = 0.1f;
        data.LinearMode.FinalAnimData.Duration = 0.4f;
        data.BurstMode.BurstRadius = 100;
        data.BurstMode.BurstDuration = 0.3f;
        data.BurstMode.WaitSizeDeltaDuration = 0.1f;
        data.BurstMode.FinalAnimData.Duration = 0.3f;
    }
    engine::RectTransform* MakeRect(engine::GameObject& parent, const char* name, engine::Vec2 at,
                                    engine::Vec2 size) {
        auto* rect = w.Scene().CreateGameObject(name, &parent).AddComponent<engine::RectTransform>();
        rect->AnchoredPosition(at);
        rect->SizeDelta(size);
        return rect;
    }
    EarnCoinUI& TakeCoin() {
        engine::GameObject* coin = pool->Dequeue(ePoolType::CoinUI);
        EXPECT_NE(coin, nullptr);
        // Put beside origin and target under the canvas; Distance compares anchored positions,
        // which mean the same thing only under a common parent.
        coin->SetParent(target->gameObject().Parent(), false);
        return *coin->GetComponent<EarnCoinUI>();
    }
    // The added half rounds to the nearest frame; a plain cast would cut a product such as 23.99
    // down to 23 frames.
    void Seconds(float s) { w.env.world->Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static float Distance(const engine::RectTransform& a, const engine::RectTransform& b) {
        return glm::length(a.AnchoredPosition() - b.AnchoredPosition()); // both under the canvas
    }
};

TEST_F(EarnCoinTest, ACoinFliesEitherShapeToTheTargetAndCreditsItsCostAsItLands) {
    for (const auto mode : {eEarnObjectSpawnMode::Linear, eEarnObjectSpawnMode::Burst}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Read anew in each round because the storage is shared: the first coin takes the balance
        // from 0 to 7, the second from 7 to 14.
        const int start = storage->CoinsAmount();
        // Read before the coin is taken, so the same size after landing means that this coin went
        // back.
        const size_t idle = pool->AvailableObjects[ePoolType::CoinUI].size();
        EarnCoinUI& coin = TakeCoin();
        coin.SetCoinCost(7);
        data.SpawnMode = mode;
        // A counter and not a flag, so that a callback raised twice would be noticed.
        int landed = 0;
        coin.Animate(*origin, *target, data, [&](EarnObjectUI* i_Coin) {
            EXPECT_EQ(i_Coin, &coin);
            ++landed;
        });
        // No frame has run yet: Animate itself has to place the coin on the origin and give it the
        // origin's width.
        EXPECT_LT(Distance(*coin.m_RectTransform, *origin), 1e-3f) << "starts at the origin";
        EXPECT_EQ(coin.m_RectTransform->Width(), 80);
        Seconds(0.4f);
        EXPECT_EQ(storage->CoinsAmount(), start) << "nothing credited in flight";
        EXPECT_GT(Distance(*coin.m_RectTransform, *target), 1);
        Seconds(0.5f);
        EXPECT_EQ(landed, 1);
        EXPECT_EQ(storage->CoinsAmount(), start + 7);
        EXPECT_LT(Distance(*coin.m_RectTransform, *target), 1e-2f) << "landed on the target";
        EXPECT_EQ(coin.m_RectTransform->Width(), 40) << "at the target's size";
        EXPECT_EQ(pool->AvailableObjects[ePoolType::CoinUI].size(), idle) << "back in the pool";
    }
}

TEST_F(EarnCoinTest, AnUnknownModeStartsNothingAndCreditsNothing) {
    EarnCoinUI& coin = TakeCoin();
    coin.SetCoinCost(5);
    int landed = 0;
    // The value 7 matches neither Linear nor Burst. The record passed along is complete, so the
    // mode alone keeps the coin from starting.
    coin.Animate(*origin, *target, static_cast<eEarnObjectSpawnMode>(7), data,
                 [&](EarnObjectUI*) { ++landed; });
    Seconds(2);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(storage->CoinsAmount(), 0);
    // An inactive sequence shows that nothing is still waiting to start after the two seconds.
    EXPECT_FALSE(coin.m_AnimSequence.IsActive());
}

TEST_F(EarnCoinTest, WithoutAnEarnObjectRecordTheShortFormsStartNothing) {
    // The default configuration has no Default entry.
    EarnCoinUI& coin = TakeCoin();
    int landed = 0;
    // This form takes neither a mode nor a record, so it depends on the configuration for both.
    coin.Animate(*origin, *target, [&](EarnObjectUI*) { ++landed; });
    Seconds(2);
    EXPECT_EQ(landed, 0);
    // Added after the coin was taken, so the entry has to be looked up at the call. The same coin
    // can be used again because the first call started nothing and did not send it back.
    w.env.config->HUD.EarnObject.EarnObjectUIAnimData[eCoinSenderType::Default] = data;
    coin.Animate(*origin, *target, eEarnObjectSpawnMode::Burst, [&](EarnObjectUI*) { ++landed; });
    Seconds(2);
    EXPECT_EQ(landed, 1) << "the Default entry's burst part";
}

TEST_F(EarnCoinTest, ACoinSenderFliesExactlyCoinsNumberCoinsThatCarryTheWholeAmount) {
    engine::GameObject& canvas = *origin->gameObject().Parent();
    auto& counter = w.Scene().CreateGameObject("Coin Counter", &canvas);
    counter.AddComponent<engine::RectTransform>();
    auto* container = counter.AddComponent<UI::CoinContainer>();
    container->m_CoinMoveTarget = target;
    auto& reward = w.Scene().CreateGameObject("Reward", &canvas);
    // Off until the icon, the text and the sender are in place; the assertion after switching it
    // on shows that the sender found its icon without being given it.
    reward.SetActive(false);
    reward.AddComponent<engine::RectTransform>();
    auto* icon = MakeRect(reward, "Coin Icon", {0, 0}, {40, 40});
    auto& text = *w.Scene().CreateGameObject("Coin Text", &reward).AddComponent<engine::Text>();
    auto& sender = *reward.AddComponent<UI::CoinSender>();
    reward.SetActive(true);
    ASSERT_EQ(sender.m_CoinIcon.Get(), icon);
    // Makes the sender use its own record and target, since the configuration has no entry to fall
    // back on.
    sender.m_CoinSenderType = eCoinSenderType::Override;
    sender.m_IsOverrideTarget = true;
    sender.m_CoinsTarget = container;
    // 90 over 4 coins is 22 with 2 left over, so three coins carry 22 and the last 22 + 2 = 24.
    data.LinearMode.CoinsNumber = 4;
    sender.m_EarnObjectUIAnimData = data;

    std::vector<int> credits;
    int last = storage->CoinsAmount();
    // The event passes the new total, so the credit is its difference from the total before. The
    // handler holds references to locals and the event is static, so it must be removed before the
    // test ends.
    auto watch = StorageManagerBase::OnCoinsAmountChanged.Add([&](int i_Total) {
        credits.push_back(i_Total - last);
        last = i_Total;
    });
    sender.SetCoins(90);
    EXPECT_EQ(text.GetText(), "90");
    int completions = 0;
    sender.SendCoins([&] { ++completions; });
    w.env.world->Frame();
    EXPECT_LT(std::stoi(text.GetText()), 90) << "counts down as coins leave";
    Seconds(2);
    StorageManagerBase::OnCoinsAmountChanged.Remove(watch);
    EXPECT_EQ(credits, (std::vector<int>{22, 22, 22, 24})) << "the last coin takes the remainder";
    EXPECT_EQ(storage->CoinsAmount(), 90);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(text.GetText(), "0");
    EXPECT_EQ(pool->AvailableObjects[ePoolType::CoinUI].size(), 4u) << "every coin back in the pool";

    // With no coin to land there is no credit and no completion: the balance stays at 90 and the
    // completion count at the 1 from the first send.
    data.LinearMode.CoinsNumber = 0; // no coin flies
    sender.m_EarnObjectUIAnimData = data;
    sender.SetCoins(10);
    sender.SendCoins([&] { ++completions; });
    Seconds(2);
    EXPECT_EQ(storage->CoinsAmount(), 90);
    EXPECT_EQ(completions, 1);
}

} // namespace
