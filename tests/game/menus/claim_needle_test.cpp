// The claim controls' needle: the sector whose closed range holds the needle's angle gives the
// multiplier (the lower sector on a border), an angle outside every sector changes nothing, and the
// first sector keeps the starting x2 until the needle has been elsewhere.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/menus/Button_ClaimMoney_RV.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

struct ClaimNeedleTest : ::testing::Test {
    bt_test::CoreTestWorld env;

    template <class T>
    T& Make() {
        auto& object = env.Scene().CreateGameObject("Claim");
        auto& arrow = env.Scene().CreateGameObject("Reward Arrow", &object);
        T& claim = *object.AddComponent<T>();
        claim.m_RewardArrowTransform = &arrow;
        return claim;
    }
    static void Point(ClaimMoneyRVBase& claim, float degrees) {
        claim.m_RewardArrowTransform->transform().LocalEulerAngles({0, 0, degrees});
        claim.CalculateMoneyToReceiveRV();
    }
};

TEST_F(ClaimNeedleTest, TheSectorTableGivesTheMultiplierAndBordersBelongToTheLowerSector) {
    auto& claim = Make<Button_ClaimMoney_RV_2>();
    claim.m_MultiplierData = {{90, 2}, {54, 3}, {18, 5}, {-18, 4}, {-54, 6}, {-90, 0}};
    const struct {
        float angle;
        int multiplier, pick;
    } steps[] = {
        {80, 2, 0},                               // sector 0 at the start: nothing changes
        {40, 3, 1},                               // sector 1
        {18, 3, 1},                               // on the border of 1 and 2: the lower index
        {17.9f, 5, 2}, {-60, 6, 4}, {-100, 6, 4}, // outside every sector: unchanged
        {300, 6, 4},                              // read as -60
        {-54, 4, 3},                              // border of 3 and 4
        {90, 2, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.angle);
        Point(claim, step.angle);
        EXPECT_EQ(claim.m_MoneyMultiplier, step.multiplier);
        EXPECT_EQ(claim.m_LastMultiplierPick, step.pick);
        EXPECT_EQ(claim.m_MoneyToReceivedRV(), 90 * step.multiplier);
    }
}

TEST_F(ClaimNeedleTest, TheFirstControlNumbersItsMultipliersFromTwo) {
    auto& claim = Make<Button_ClaimMoney_RV_1>();
    claim.m_MultiplierAngles = {60, 20, -20, -60};
    claim.SetCoins(50);
    Point(claim, 0);
    EXPECT_EQ(claim.m_MoneyMultiplier, 3);
    EXPECT_EQ(claim.m_MoneyToReceivedRV(), 150);
    Point(claim, -40);
    EXPECT_EQ(claim.m_MoneyMultiplier, 4);
    Point(claim, 59);
    EXPECT_EQ(claim.m_MoneyMultiplier, 2);
}

} // namespace
