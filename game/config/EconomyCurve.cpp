/*
 * Turns a first price and a list of increases into a curve of running totals, one key more than
 * there are increases. A first price of 100 with increases 10 and 20 gives 100, 110 and 130 at 0,
 * 1 and 2.
 */
#include "game/config/GamePlayVariablesEditor.h"

namespace CorvaneSDKSlim {

AnimationCurve EconomyCurve::VisulizeInCurve(int i_initialPrice, const std::vector<int>& i_PriceArray) {
    std::vector<engine::Keyframe> keys;
    keys.reserve(i_PriceArray.size() + 1);
    // Wider than int, so a long list of increases does not overflow the sum.
    long long price = i_initialPrice;
    for (size_t k = 0; k <= i_PriceArray.size(); ++k) {
        if (k > 0)
            price += i_PriceArray[k - 1];
        keys.push_back({static_cast<float>(k), static_cast<float>(price), 0, 0});
    }
    return AnimationCurve(keys);
}

// The curves are snapshots; call this again after changing a price or a list.
void GamePlayVariablesEditor::UpdateEconomyCurves() {
    AddBallPriceCurve = EconomyCurve::VisulizeInCurve(InitialAddBallPrice, AddBallCostIncreaseRate);
    PlatformPriceCurve = EconomyCurve::VisulizeInCurve(InitialPlatformPrice, PlatformCostIncreaseRate);
    MergePriceCurve = EconomyCurve::VisulizeInCurve(InitialMergePrice, MergeCostIncreaseRate);
}

} // namespace CorvaneSDKSlim
