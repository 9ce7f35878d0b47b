/*
 * Computes each price from the gameplay record and a level, keeping no state between calls.
 * Callers fetch the record with UpgradeVars and pass it in. The add-ball and platform prices share
 * SteppedIncrease, and every price ends in ToPrice, which brings the wide sum back to an int.
 */
#include "game/economy/UpgradePrices.h"

#include <algorithm>
#include <limits>

#include "game/config/GameConfig.h"

namespace CorvaneSDKSlim {
namespace {

constexpr long long kMaxPrice = std::numeric_limits<int>::max();

// Sums are taken in long long (ints times an int level always fit) and clamped to an int only here.
int ToPrice(long long i_Value) {
    return static_cast<int>(std::clamp(i_Value, std::numeric_limits<int>::min() * 1LL, kMaxPrice));
}

} // namespace

const GamePlayVariablesEditor& UpgradeVars() {
    if (const GameConfig* config = GameConfig::Instance())
        return config->GamePlay;
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static const GamePlayVariablesEditor defaults;
    return defaults;
}

long long SteppedIncrease(const std::vector<int>& i_Rates, int i_Level) {
    const long long n = static_cast<long long>(i_Rates.size());
    const long long level = std::max(i_Level, 0);
    // Also keeps back() below from being reached with an empty list.
    if (n == 0 || level == 0)
        return 0;
    long long sum = 0;
    for (long long i = 0; i < std::min(level, n); ++i)
        sum += i_Rates[static_cast<size_t>(i)];
    // With rates 10, 20, 30, level 2 adds 30; level 5 adds the whole 60 plus 30 twice, 120.
    if (level > n)
        sum += static_cast<long long>(i_Rates.back()) * (level - n);
    return sum;
}

int AddBallPrice(const GamePlayVariablesEditor& i_Vars, int i_Level) {
    return ToPrice(i_Vars.InitialAddBallPrice + SteppedIncrease(i_Vars.AddBallCostIncreaseRate, i_Level));
}

int PlatformPrice(const GamePlayVariablesEditor& i_Vars, int i_Level) {
    return ToPrice(i_Vars.InitialPlatformPrice + SteppedIncrease(i_Vars.PlatformCostIncreaseRate, i_Level));
}

int MergePrice(const GamePlayVariablesEditor& i_Vars, int i_Level) {
    return ToPrice(i_Vars.InitialMergePrice +
                   static_cast<long long>(std::max(i_Level, 0)) * i_Vars.IncrementMergePrice);
}

int NextTrackPrice(const GamePlayVariablesEditor& i_Vars, int i_CurrentLevel) {
    // Level 1 pays the initial cost, level 2 one increment, and level 3 or later two.
    const long long steps = std::clamp(i_CurrentLevel - 1, 0, 2);
    return ToPrice(i_Vars.NextTrackInitialCost + steps * i_Vars.NextTrackIncrement);
}

} // namespace CorvaneSDKSlim
