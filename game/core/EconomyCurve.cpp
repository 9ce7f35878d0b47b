/*
 * Turns a starting price and its successive increases into a curve of running totals, one for each
 * of three prices; UpdateEconomyCurves must run again after those inputs change.
 */
#include "game/core/GamePlayVariablesEditor.h"

namespace CorvaneSDKSlim {

AnimationCurve EconomyCurve::VisulizeInCurve(int i_initialPrice, const std::vector<int>& i_PriceArray) {
    AnimationCurve curve;
    long long price = i_initialPrice;
    // Yields one key more than there are increases: 10 with {5, 7} gives 10, 15, 22 at times 0, 1,
    // 2.
    for (size_t k = 0; k <= i_PriceArray.size(); ++k) {
        if (k > 0)
            price += i_PriceArray[k - 1];
        curve.keys.push_back({static_cast<float>(k), static_cast<float>(price), 0, 0});
    }
    return curve;
}

void GamePlayVariablesEditor::UpdateEconomyCurves() {
    AddBallPriceCurve = EconomyCurve::VisulizeInCurve(InitialAddBallPrice, AddBallCostIncreaseRate);
    PlatformPriceCurve = EconomyCurve::VisulizeInCurve(InitialPlatformPrice, PlatformCostIncreaseRate);
    MergePriceCurve = EconomyCurve::VisulizeInCurve(InitialMergePrice, MergeCostIncreaseRate);
}

} // namespace CorvaneSDKSlim
