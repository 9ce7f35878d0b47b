// Money amounts: two decimals, halves away from zero on the written value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/economy/Money.h"

namespace {

using CorvaneSDKSlim::Money;

struct MoneyCase {
    double in;
    long long cents;
};

class MoneyRounding : public testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyRounding, KeepsTwoDecimals) {
    EXPECT_EQ(Money(GetParam().in).Cents(), GetParam().cents) << GetParam().in;
}

// The last three rows pin the edges: not-a-number becomes zero, and amounts too large for the
// cents stop at the largest long long, with the same magnitude on the negative side.
INSTANTIATE_TEST_SUITE_P(Values, MoneyRounding,
                         testing::Values(MoneyCase{0, 0}, MoneyCase{12.344, 1234}, MoneyCase{12.345, 1235},
                                         MoneyCase{2.675, 268}, // binary 2.67499.. would give 267
                                         MoneyCase{-2.675, -268}, MoneyCase{0.005, 1}, MoneyCase{0.0049, 0},
                                         MoneyCase{1e-30, 0}, MoneyCase{50000, 5000000},
                                         MoneyCase{123456789012.345, 12345678901235},
                                         MoneyCase{std::nan(""), 0},
                                         MoneyCase{1e300, std::numeric_limits<long long>::max()},
                                         MoneyCase{-1e300, -std::numeric_limits<long long>::max()}));

TEST(MoneyTest, ConvertsBothWaysAndCopiesUnchanged) {
    Money a = 19.999; // implicit, rounded
    EXPECT_EQ(a.Value(), 20.0);
    Money b(a);
    EXPECT_EQ(b, a);
    double d = b;
    EXPECT_EQ(d, 20.0);
    // 0.125 is exact in binary, a true half cent, so the setter must round it up to 13 just as the
    // constructor would.
    b.Value(0.125);
    EXPECT_EQ(b.Cents(), 13);
}

} // namespace
