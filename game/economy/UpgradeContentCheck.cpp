/*
 * Tests both price step lists and returns a readable fault for each empty one, so an empty result
 * means that both have steps.
 */
#include "game/economy/UpgradeContentCheck.h"

#include "game/config/GamePlayVariablesEditor.h"

namespace CorvaneSDKSlim {

std::vector<std::string> CheckUpgradeContent(const GamePlayVariablesEditor& i_Vars) {
    std::vector<std::string> faults;
    // Pointers avoid copying the lists, and the paired name completes the configuration path in
    // the message.
    const std::pair<const char*, const std::vector<int>*> lists[] = {
        {"AddBallCostIncreaseRate", &i_Vars.AddBallCostIncreaseRate},
        {"PlatformCostIncreaseRate", &i_Vars.PlatformCostIncreaseRate}};
    for (const auto& [name, list] : lists)
        if (list->empty())
            faults.push_back(std::string("/GamePlay/") + name +
                             ": missing or empty; the price steps need at least one entry");
    return faults;
}

} // namespace CorvaneSDKSlim
