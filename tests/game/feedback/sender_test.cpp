// Rewards flying to the counter: how an amount is split into icons, and a 90-coin reward placed on
// a UI element credited icon by icon, to exactly 90, with the counter ending on the stored money.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/feedback/CoinUpdater.h"
#include "game/feedback/CollectableSender.h"
#include "game/feedback/PoolManager.h"
#include "game/hud/HUDManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/feedback/PooledTrack.h"

namespace {

using namespace CorvaneSDKSlim;
using namespace CorvaneSDKSlim::Collectable;

struct SplitCase {
    bool specific;
    int sendAmount, itemCost, maxAmount, amount;
    SendSplit expected;
};

TEST(SendSplitTest, AnAmountIsSplitIntoIconsThatCarryItAll) {
    const SplitCase cases[] = {
        {false, 0, 3, 5, 10, {3, 3, 4}},    // 10 / 3 = 3 icons, the last takes the remainder
        {false, 0, 20, 5, 10, {1, 10, 10}}, // fewer than one icon's worth: one icon carries it all
        {false, 0, 0, 5, 10, {1, 10, 10}},  // no item cost: one icon
        {false, 0, 6, 15, 90, {15, 6, 6}},
        {false, 0, 1, 15, 90, {15, 6, 6}}, // capped at MaxAmount
        {true, 4, 0, 0, 10, {4, 2, 4}},
        {true, 0, 3, 5, 10, {0, 0, 0}}, // a specific amount of 0 sends nothing
    };
    for (const auto& c : cases) {
        BaseAnimData data;
        data.IsSpecificAmount = c.specific;
        data.SendAmount = c.sendAmount;
        data.ItemCost = c.itemCost;
        data.MaxAmount = c.maxAmount;
        const SendSplit got = SplitSend(c.amount, data);
        EXPECT_EQ(got.Count, c.expected.Count) << c.amount << " by " << c.itemCost;
        EXPECT_EQ(got.Each, c.expected.Each) << c.amount << " by " << c.itemCost;
        EXPECT_EQ(got.Last, c.expected.Last) << c.amount << " by " << c.itemCost;
        if (got.Count > 0) {
            EXPECT_EQ(got.Each * (got.Count - 1) + got.Last, c.amount);
        }
    }
}

TEST(CollectableSenderTest, ANinetyCoinRewardIsCreditedIconByIconToExactlyNinety) {
    bt_test::TrackWorld track;
    ASSERT_TRUE(track.Loaded()) << track.Faults();
    bt_test::BootWithPools(track);
    StorageManager& storage = StorageManager::Instance();
    HUDManager& hud = HUDManager::Instance();
    ASSERT_TRUE(hud.m_Canvas);

    // A reward on the screen, as the level-completed screen holds one: an icon and an amount.
    auto& reward = track.world->GetScene().CreateGameObject("Reward", &hud.m_Canvas->gameObject());
    reward.SetActive(false);
    reward.AddComponent<engine::RectTransform>()->SizeDelta({200, 80});
    auto& icon = track.world->GetScene().CreateGameObject("Collectable Icon", &reward);
    icon.AddComponent<engine::RectTransform>()->SizeDelta({40, 40});
    auto& amount = track.world->GetScene().CreateGameObject("Collectable Text", &reward);
    amount.AddComponent<engine::RectTransform>();
    amount.AddComponent<engine::Text>();
    auto& sender = *reward.AddComponent<CollectableSender>();
    sender.m_AnimType = eCollectableSendAnimType::Level_Complete_Claim;
    reward.SetActive(true);

    // Earnings of the balls also change the money: keep only the changes the icons make.
    const int start = storage.CoinsAmount();
    std::vector<int> steps;
    int last = start;
    auto watch =
        StorageManagerBase::OnCollectableAmountChanged.Add([&](eCollectableType, int i_Earn, int i_Result) {
            steps.push_back(i_Earn);
            last = i_Result;
        });
    const size_t idleIcons = PoolManager::Instance().AvailableObjects[ePoolType::CollectableUI].size();
    sender.Set(90);
    EXPECT_EQ(amount.GetComponent<engine::Text>()->GetText(), "90");
    int completions = 0;
    sender.Send([&] { ++completions; });
    track.world->Frame();
    EXPECT_EQ(storage.CoinsAmount(), start) << "nothing is credited before an icon lands";
    EXPECT_LT(std::stoi(amount.GetComponent<engine::Text>()->GetText()), 90) << "the amount counts down";

    const int fps = static_cast<int>(track.world->Time().TargetFrameRate());
    for (int frame = 0; frame < 5 * fps && completions == 0; ++frame)
        track.world->Frame();
    StorageManagerBase::OnCollectableAmountChanged.Remove(watch);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sender.m_ReceivedCollectableAmount, 90);
    EXPECT_EQ(amount.GetComponent<engine::Text>()->GetText(), "0");
    const int earnedByBalls = GameConfig::Instance()->GamePlay.EarningAmount.at(0);
    std::vector<int> iconSteps;
    for (int step : steps)
        if (step != earnedByBalls)
            iconSteps.push_back(step);
    EXPECT_EQ(iconSteps, std::vector<int>(15, 6)) << "fifteen icons of six, one at a time";
    EXPECT_EQ(std::accumulate(iconSteps.begin(), iconSteps.end(), 0), 90);
    EXPECT_EQ(storage.CoinsAmount(), last);
    ASSERT_TRUE(hud.m_CoinUpdater && hud.m_CoinUpdater->m_CoinText);
    EXPECT_EQ(hud.m_CoinUpdater->m_CoinText->GetText(), std::to_string(storage.CoinsAmount()))
        << "the counter ends on the stored money";
    track.world->Frame();
    EXPECT_EQ(PoolManager::Instance().AvailableObjects[ePoolType::CollectableUI].size(), idleIcons)
        << "every icon went back to the pool";
}

} // namespace
