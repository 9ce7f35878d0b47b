// Upgrade prices: the stepped lists of add ball and add platform, the merge increment, the
// next-track price by level reached, and the configuration refusing a price list without steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "game/config/ConfigLoader.h"
#include "game/config/GamePlayVariablesEditor.h"
#include "game/economy/UpgradeContentCheck.h"
#include "game/economy/UpgradePrices.h"

namespace {

using namespace CorvaneSDKSlim;
namespace fs = std::filesystem;

// Checks the price functions directly, without a world or buttons, and then the two guards against
// a step list with nothing in it: the loader refuses an empty list in a file, and the content
// check reports one that was never filled. These variables carry valid lists, three steps for add
// ball and a single one for platforms. Tests of merge and next-track prices use the default values
// instead.
GamePlayVariablesEditor Vars() {
    GamePlayVariablesEditor v;
    v.AddBallCostIncreaseRate = {5, 10, 20};
    v.PlatformCostIncreaseRate = {30};
    return v;
}

TEST(UpgradePricesTest, AddBallClimbsTheListThenRepeatsItsLastStep) {
    const GamePlayVariablesEditor v = Vars();
    std::vector<int> prices;
    for (int level = 0; level < 7; ++level)
        prices.push_back(AddBallPrice(v, level));
    // From 20 the steps 5, 10 and 20 give 25, 35 and 55; past the end of the list the 20 repeats,
    // giving 75, 95 and 115.
    EXPECT_EQ(prices, (std::vector<int>{20, 25, 35, 55, 75, 95, 115}));
}

TEST(UpgradePricesTest, ASingleStepListGrowsByThatStepFromTheFirstPurchase) {
    const GamePlayVariablesEditor v = Vars();
    EXPECT_EQ(PlatformPrice(v, 0), 20);
    EXPECT_EQ(PlatformPrice(v, 1), 50);
    // Four purchases at the single step: 20 + 4 * 30 = 140.
    EXPECT_EQ(PlatformPrice(v, 4), 140);
}

TEST(UpgradePricesTest, MergeGrowsByItsIncrementWithTheDefaults) {
    const GamePlayVariablesEditor v;
    EXPECT_EQ(MergePrice(v, 0), 20);
    EXPECT_EQ(MergePrice(v, 1), 23);
    EXPECT_EQ(MergePrice(v, 2), 26);
}

TEST(UpgradePricesTest, NextTrackDependsOnTheLevelReachedAndStopsRisingAtLevelThree) {
    const GamePlayVariablesEditor v;
    EXPECT_EQ(NextTrackPrice(v, 1), 50000);
    EXPECT_EQ(NextTrackPrice(v, 2), 75000);
    EXPECT_EQ(NextTrackPrice(v, 3), 100000);
    EXPECT_EQ(NextTrackPrice(v, 7), NextTrackPrice(v, 3));
    EXPECT_EQ(NextTrackPrice(v, 0), 50000) << "a level below 1 prices as the first";
}

TEST(UpgradePricesTest, ADamagedLevelNeverWrapsIntoACheapPrice) {
    const GamePlayVariablesEditor v = Vars();
    constexpr int kMax = std::numeric_limits<int>::max();
    // The true sum for this level doesn't fit an int, so the price has to stop at the largest
    // value instead of wrapping round to a low or negative one.
    EXPECT_EQ(AddBallPrice(v, kMax), kMax) << "held at a price nobody can pay";
    EXPECT_EQ(MergePrice(v, kMax), kMax);
    EXPECT_EQ(AddBallPrice(v, -5), 20) << "a negative level counts as none bought";
}

TEST(UpgradePricesTest, AnEmptyListInTheFileIsRefusedWithItsPath) {
    const fs::path file = fs::path(BT_SOURCE_DIR) / "tests/data/config/broken/empty_increase_list.json";
    GameConfig c;
    std::vector<engine::json::Error> errors;
    EXPECT_FALSE(LoadRecordFile(file, c, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, file.string());
    EXPECT_EQ(errors[0].path, "/GamePlay/PlatformCostIncreaseRate");
    EXPECT_NE(errors[0].message.find("non-empty"), std::string::npos) << errors[0].What();
    EXPECT_TRUE(c.GamePlay.AddBallCostIncreaseRate.empty()) << "a refused file changes nothing";
}

TEST(UpgradePricesTest, AListTheFileLeavesOutIsAStartUpFault) {
    GamePlayVariablesEditor v;
    // Just the platform list is filled, so the single fault expected must name the add-ball list,
    // which is empty by default.
    v.PlatformCostIncreaseRate = {1};
    const auto faults = CheckUpgradeContent(v);
    ASSERT_EQ(faults.size(), 1u);
    // Searching backwards from position 0 can match nowhere but at the start, so this tests the
    // prefix and leaves the rest of the message free to change.
    EXPECT_EQ(faults[0].rfind("/GamePlay/AddBallCostIncreaseRate: ", 0), 0u) << faults[0];
    EXPECT_TRUE(CheckUpgradeContent(Vars()).empty());
}

TEST(UpgradePricesTest, TheShippedListsHoldSteps) {
    const auto loaded = LoadConfiguration(fs::path(BT_SOURCE_DIR) / "content");
    ASSERT_TRUE(loaded.Ok()) << loaded.Describe();
    EXPECT_TRUE(CheckUpgradeContent(loaded.config->GamePlay).empty());
}

} // namespace
