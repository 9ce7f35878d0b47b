// The income estimate's recount: every ball the pool hands out adds its level's per-trigger earning.
#include <gtest/gtest.h>

#include "game/balls/Ball.h"
#include "game/balls/BallPool.h"
#include "game/economy/IncomeRate.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

TEST(IncomeRecountTest, HandedOutBallsAddTheirLevelsEarningCappedAtTheLastEntry) {
    bt_test::CoreTestWorld w;
    w.config->GamePlay.EarningAmount = {1, 5, 20};
    IncomeRate& income = *w.Scene().CreateGameObject("IncomeRate").AddComponent<IncomeRate>();
    auto& poolObject = w.Scene().CreateGameObject("BallPool");
    BallPool& pool = *poolObject.AddComponent<BallPool>();
    for (int level : {1, 3, 9}) {
        auto& ballObject = w.Scene().CreateGameObject("Ball", &poolObject);
        ballObject.SetActive(false);
        ballObject.AddComponent<Ball>()->m_ballLevel = level;
    }
    pool.GetBallsInPool();

    const float expected[] = {1, 21, 41}; // level 9 earns the last entry
    for (float total : expected) {
        ASSERT_NE(pool.Dequeue(nullptr, nullptr, nullptr, false), nullptr);
        EXPECT_EQ(income.totalEarningsFromBalls, total);
    }
    EXPECT_EQ(income.platformCount, 0); // no level loaded: no platform set
}

} // namespace
