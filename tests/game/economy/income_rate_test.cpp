// The income estimate: the window of the last ten seconds, sampling on real time, bursts as the
// balls' loops earn them, a track change, and enable/disable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/balls/Ball.h"
#include "game/core/Culture.h"
#include "game/economy/IncomeRate.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using CorvaneSDKSlim::Ball;
using CorvaneSDKSlim::IncomeRate;

struct IncomeWorld : bt_test::CoreTestWorld {
    IncomeRate* income = nullptr;
    std::vector<float> shown;
    bt_test::Subscription<float> listen{IncomeRate::OnIncomeRateUpdated,
                                        [this](float v) { shown.push_back(v); }};

    IncomeWorld() {
        CorvaneSDKSlim::Culture::SetCurrent("en-US");
        income = Scene().CreateGameObject("IncomeRate").AddComponent<IncomeRate>();
    }
    ~IncomeWorld() { CorvaneSDKSlim::Culture::SetCurrent(""); }

    // Runs frames until the next sample is shown; fails if none comes within two real seconds.
    void NextSample() {
        const size_t before = shown.size();
        const int limit = 2 * world->Time().TargetFrameRate();
        for (int i = 0; i < limit && shown.size() == before; ++i)
            world->Frame();
        ASSERT_EQ(shown.size(), before + 1) << "no sample within two real seconds";
    }
    // One second in which the balls earn `amount` in total, reported in two parts.
    void Second(float amount) {
        Ball::OnBallEarn.Raise(amount / 2);
        Ball::OnBallEarn.Raise(amount / 2);
        NextSample();
    }
};

struct WindowCase {
    const char* name;
    std::vector<float> samples;
    std::vector<float> window;
    std::string text;
};

class IncomeWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(IncomeWindow, KeepsTheLastTenSamplesAndShowsTheirMean) {
    const WindowCase& c = GetParam();
    IncomeWorld w;
    for (float s : c.samples)
        ASSERT_NO_FATAL_FAILURE(w.Second(s));
    EXPECT_EQ(w.income->incomes, c.window);
    EXPECT_EQ(w.income->IncomeText(), c.text);
    EXPECT_EQ(IncomeRate::FormatIncome(w.shown.back()), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, IncomeWindow,
    testing::Values(WindowCase{"OldestDropsAtEleven",
                               {7, 10, 20, 0, 30, 40, 50, 0, 0, 10, 20},
                               {10, 20, 0, 30, 40, 50, 0, 0, 10, 20},
                               "$18/s"},
                    WindowCase{"SteadyIncomeShowsItself", {10, 10, 10}, {10, 10, 10}, "$10/s"},
                    WindowCase{"EveryQuietSecondCounts", {10, 0, 0}, {10, 0, 0}, "$3.33/s"},
                    WindowCase{"RepeatsCount", {10, 20, 10}, {10, 20, 10}, "$13.33/s"},
                    WindowCase{"MeanWithTwoDecimals", {1, 2, 4}, {1, 2, 4}, "$2.33/s"}),
    [](const testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

TEST(IncomeRateTest, SteadyIncomeShowsItselfEverySecond) {
    IncomeWorld w;
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(w.Second(10));
    EXPECT_EQ(w.shown, (std::vector<float>{10, 10, 10}));
}

// The balls earn in loops: a burst as they pass the triggers, then quiet seconds while they return.
// The figure is what they really earn per second, every second once the window is full.
TEST(IncomeRateTest, BurstsOfTheBallLoopReadAsTheRealIncome) {
    IncomeWorld w;
    const std::vector<float> loop{26, 4, 0, 0, 0}; // 30 in five seconds: 6 per second
    for (int i = 0; i < 4; ++i)
        for (const float s : loop)
            ASSERT_NO_FATAL_FAILURE(w.Second(s));
    for (std::size_t i = w.shown.size() - 11; i < w.shown.size(); ++i)
        EXPECT_FLOAT_EQ(w.shown[i], 6) << "second " << i + 1;
}

TEST(IncomeRateTest, ANewTrackIsMeasuredFromItsOwnFirstSecond) {
    IncomeWorld w;
    for (int i = 0; i < 10; ++i)
        ASSERT_NO_FATAL_FAILURE(w.Second(50));
    Ball::OnBallEarn.Raise(9); // earned on the old track before the switch
    w.income->onLevelLoaded();
    EXPECT_TRUE(w.income->incomes.empty());
    ASSERT_NO_FATAL_FAILURE(w.Second(4));
    EXPECT_EQ(w.shown.back(), 4) << "the old track's 50/s is gone";
}

TEST(IncomeRateTest, SamplesOncePerRealSecondUnderSpeedUp) {
    IncomeWorld w;
    w.world->Time().TimeScale(2);
    const int fps = w.world->Time().TargetFrameRate();
    // Half a real second past three: three samples, where game time would have given six.
    w.world->Frames(3 * fps + fps / 2);
    EXPECT_EQ(w.shown.size(), 3u);
    EXPECT_EQ(w.income->totaltime, 3);
    // What the balls earn in one real second of the faster game is that second's sample.
    w.world->Frames(fps / 2 - 5);
    Ball::OnBallEarn.Raise(12);
    ASSERT_NO_FATAL_FAILURE(w.NextSample());
    EXPECT_EQ(w.income->incomes.back(), 12);
}

TEST(IncomeRateTest, EnableRestartsCountingButKeepsTheWindow) {
    IncomeWorld w;
    EXPECT_TRUE(w.income->calibrating);
    EXPECT_EQ(w.income->earnings, 0);
    ASSERT_NO_FATAL_FAILURE(w.Second(10));
    ASSERT_NO_FATAL_FAILURE(w.Second(20));
    EXPECT_FALSE(w.income->calibrating);
    EXPECT_EQ(w.income->earnings, 30);

    Ball::OnBallEarn.Raise(7);
    w.income->Enabled(false);
    // Disabled: no earning is heard and no sample is taken.
    Ball::OnBallEarn.Raise(100);
    w.world->Frames(3 * w.world->Time().TargetFrameRate());
    EXPECT_EQ(w.shown.size(), 2u);
    EXPECT_EQ(w.income->earnings2, 7);

    w.income->Enabled(true);
    EXPECT_EQ(w.income->earnings, 0);
    EXPECT_EQ(w.income->earnings2, 0);
    EXPECT_TRUE(w.income->calibrating);
    ASSERT_NO_FATAL_FAILURE(w.Second(30));
    EXPECT_EQ(w.income->incomes, (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(w.income->earnings, 30);
}

} // namespace
