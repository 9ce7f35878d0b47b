// Counters: the abbreviation of big amounts, plain numbers without a format, the live counters
// following the stored money, and icons bursting only out of a growing amount.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/feedback/CoinUpdater.h"
#include "game/feedback/CollectableUpdater.h"
#include "game/feedback/CounterText.h"
#include "game/storage/StorageManager.h"
#include "tests/game/feedback/FeedbackWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using Collectable::CollectableUpdater;

// Amounts written to the StorageManager should come out as text in a HUD counter, and gains should
// also come out as pooled icons. A test builds its counter switched off, sets the flags, switches
// it on, then changes the stored amount and reads the Text child. The storage is the single input:
// no test calls the counter to refresh it. A derived fixture adds the icon settings and a pool,
// and steps the world because icons are counted after frames have run.
struct CounterTest : ::testing::Test {
    bt_test::FeedbackWorld w;
    // Built from w.Scene(), so it has to stay declared after w: members are initialized in
    // declaration order.
    StorageManager& storage = *w.Scene().CreateGameObject("StorageManager").AddComponent<StorageManager>();

    // A counter laid out as the HUD does: the text (holding `authored`) and the move target under it.
    template <class T>
    T& MakeCounter(const std::string& authored, const char* textName, const char* targetName) {
        auto& root = w.Scene().CreateGameObject("Counter");
        // Off while it is put together, so that the caller can set flags before the counter is
        // enabled. Switching it on is left to the caller.
        root.SetActive(false);
        auto& text = w.Scene().CreateGameObject(textName, &root);
        text.AddComponent<engine::RectTransform>();
        text.AddComponent<engine::Text>()->SetText(authored);
        w.Scene().CreateGameObject(targetName, &root).AddComponent<engine::RectTransform>();
        T& counter = *root.AddComponent<T>();
        // Runs once both children exist. The tests then read the text and the move target without
        // ever assigning them.
        counter.SetRefs();
        return counter;
    }
    CollectableUpdater& MakeCollectableCounter(const std::string& authored, bool useFormat) {
        auto& c = MakeCounter<CollectableUpdater>(authored, "Collectable Text", "Collectable Move Target");
        c.m_IsUseTextFormat = useFormat;
        c.gameObject().SetActive(true);
        return c;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text ? text->GetText() : "<none>";
    }
};

struct Abbreviation {
    int amount;
    const char* shown;
};

TEST_F(CounterTest, BigAmountsAreAbbreviatedInAFormattedCounter) {
    // From 10000 the amount is divided by 1000 and keeps up to two decimals, or one from 100k:
    // 12500 gives 12.5k, 123456 gives 123.5k. The unit is chosen before rounding, so 999999
    // becomes 1000k and not 1M. Negative amounts stay in full. The last row is written as a
    // subtraction because 2147483648 does not fit an int.
    const Abbreviation table[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1000"},
        {1234, "1234"}, // shortened only from 10000
        {9999, "9999"},
        {10000, "10k"},
        {12000, "12k"},
        {12500, "12.5k"},
        {99990, "99.99k"},
        {123456, "123.5k"},
        {999999, "1000k"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {99999999, "100M"},
        {100000000, "100M"},
        {123456789, "123.5M"},
        {2147483647, "2147.5M"}, // the most a save holds
        {-20000, "-20000"},
        {-2147483647 - 1, "-2147483648"},
    };
    CollectableUpdater& counter = MakeCollectableCounter("{0} coins", true);
    // One counter serves all rows, so a row also shows that the text of the row before it was
    // replaced. The function is checked alone first, which tells a wrong abbreviation from a
    // counter that did not update.
    for (const auto& [amount, shown] : table) {
        EXPECT_EQ(Collectable::hideBigNumber(amount), shown) << amount;
        storage.SetCollectable(eCollectableType::Coin, amount);
        EXPECT_EQ(TextOf(counter.m_CollectableText), std::string(shown) + " coins") << amount;
    }
}

TEST_F(CounterTest, ACounterWithoutAFormatShowsThePlainNumber) {
    // The authored text has no placeholder, so the number must replace it whole; 1234567 also
    // stays clear of the 1.23M a formatted counter would show.
    CollectableUpdater& counter = MakeCollectableCounter("ignored", false);
    storage.SetCollectable(eCollectableType::Coin, 1234567);
    EXPECT_EQ(TextOf(counter.m_CollectableText), "1234567");
}

TEST_F(CounterTest, AFormattedCounterCanShowEveryDigit) {
    CollectableUpdater& counter = MakeCollectableCounter("${0}", true);
    // Changed on a live counter, so the flag has to be read when the amount changes. Left at its
    // default, 123456 would show as $123.5k.
    counter.m_IsHideBigNumbers = false;
    storage.SetCollectable(eCollectableType::Coin, 123456);
    EXPECT_EQ(TextOf(counter.m_CollectableText), "$123456");
}

TEST_F(CounterTest, TheCoinCounterFollowsTheMoneyAndAbbreviatesOnlyWhenAsked) {
    // Stored before the counter exists, so the 25000 read below must come from enabling it and not
    // from a change. It also shows that this counter starts with abbreviation off, unlike the
    // collectable one.
    storage.CoinsAmount(25000);
    auto& coins = MakeCounter<UI::CoinUpdater>("{0}", "CoinText", "CoinMoveTarget");
    coins.m_IsUseTextFormat = true;
    coins.gameObject().SetActive(true);
    EXPECT_EQ(TextOf(coins.m_CoinText), "25000") << "shown when enabled; plain unless asked";
    EXPECT_NE(coins.CoinMoveTarget(), nullptr);

    coins.m_IsHideBigNumbers = true;
    storage.CoinsAmount(123456);
    EXPECT_EQ(TextOf(coins.m_CoinText), "123.5k");

    // The configuration decides whether money is the collectable Coin; the counter follows either way.
    w.env.config->HUD.IsUseCollectables = !w.env.config->HUD.IsUseCollectables;
    // With the setting flipped, the same setter runs under the configuration the earlier steps did
    // not use, and the text must still follow.
    storage.CoinsAmount(40);
    EXPECT_EQ(TextOf(coins.m_CoinText), "40");

    coins.gameObject().SetActive(false);
    storage.CoinsAmount(77);
    EXPECT_EQ(TextOf(coins.m_CoinText), "40") << "a disabled counter does not follow";
}

// Adds what a burst needs: a receive record under Default and a CollectableUI pool.
struct CounterIconsTest : CounterTest {
    CounterIconsTest() {
        Collectable::ReceiveAnimData receive;
        // One icon per 10 gained, at most 4: a gain of 30 gives 3, a gain of 1000 would give 100
        // and is cut to 4. The decrease part gets the same numbers, so a loss that spawns nothing
        // cannot be put down to an empty record.
        receive.IncreaseAnimMode.ItemCost = 10;
        receive.IncreaseAnimMode.MaxAmount = 4;
        receive.DecreaseAnimMode = receive.IncreaseAnimMode;
        w.env.config->HUD.AnimationData.ReceiveAnim[Collectable::eCollectableReceiveAnimType::Default] =
            receive;
        pool = &w.MakePool({{ePoolType::CollectableUI, bt_test::Config("templates/thing", 2)}});
    }
    // Counts icons taken and not yet given back. None returns during these tests, so the count
    // works as a running total over several bursts.
    size_t IconsOut() { return pool->ActiveObjects[ePoolType::CollectableUI].size(); }
    PoolManager* pool = nullptr;
};

TEST_F(CounterIconsTest, AGainBurstsIconsOutOfTheMoveTarget) {
    storage.SetCollectable(eCollectableType::Coin, 0);
    CollectableUpdater& counter = MakeCollectableCounter("{0}", true);
    storage.AddCollectable(eCollectableType::Coin, 30);
    w.env.world->Frame();
    EXPECT_EQ(IconsOut(), 3u) << "one icon per ItemCost";
    for (const auto& icon : pool->ActiveObjects[ePoolType::CollectableUI])
        EXPECT_EQ(icon->Parent(), &counter.MoveTarget()->gameObject());
    // 1000 / 10 is far above the cap, so 4 icons join the 3 already out.
    storage.AddCollectable(eCollectableType::Coin, 1000);
    w.env.world->Frame();
    EXPECT_EQ(IconsOut(), 7u) << "at most MaxAmount more";
    EXPECT_EQ(TextOf(counter.m_CollectableText), "1030");
}

TEST_F(CounterIconsTest, ACoinLossUpdatesTheCounterButSpawnsNoIcons) {
    for (auto mode : {Collectable::eShowMode::OnIncreaseAmount, Collectable::eShowMode::Both}) {
        w.env.config->HUD.AnimationData.ReceiveAnim[Collectable::eCollectableReceiveAnimType::Default]
            .ShowMode = mode;
        // Set before this round's counter exists. In the second round the money goes from 300 back
        // up to 500, which a listening counter would take for a gain.
        storage.SetCollectable(eCollectableType::Coin, 500);
        CollectableUpdater& counter = MakeCollectableCounter("{0}", true);
        storage.SubtractCollectable(eCollectableType::Coin, 200);
        w.env.world->Frames(3);
        EXPECT_EQ(TextOf(counter.m_CollectableText), "300");
        EXPECT_EQ(IconsOut(), 0u);
        // Retires this round's counter, so that the next round has a single one following the
        // money.
        counter.gameObject().SetActive(false);
    }
}

TEST_F(CounterIconsTest, ANewGainWhileIconsAreSpawningStartsOver) {
    auto& receive =
        w.env.config->HUD.AnimationData.ReceiveAnim[Collectable::eCollectableReceiveAnimType::Default];
    receive.IncreaseAnimMode.DelayBetween = 1;
    // A flat curve at 1 leaves the delay at one second for the whole burst, which makes the number
    // of icons out at a given time predictable.
    receive.IncreaseAnimMode.DelayCurve = engine::AnimationCurve{{0, 1}, {1, 1}};
    MakeCollectableCounter("{0}", true);
    storage.AddCollectable(eCollectableType::Coin, 40); // 4 icons, one per second
    w.env.world->Frame();
    EXPECT_EQ(IconsOut(), 1u);
    storage.AddCollectable(eCollectableType::Coin, 20); // starts over with 2
    // Five seconds outlast both bursts. One icon of the first and two of the second make 3; had
    // the first gone on, there would be 4 + 2 = 6.
    w.env.world->Frames(60 * 5);
    EXPECT_EQ(IconsOut(), 3u) << "the first burst stopped after its first icon";
}

} // namespace
