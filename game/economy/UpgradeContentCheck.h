#pragma once
// What the upgrade prices need of the shipped configuration, checked once at start-up: both
// stepped price lists hold at least one step. A list written empty is refused while the file is
// read; this also catches one the file leaves out, which would otherwise price every purchase alike.
#include <string>
#include <vector>

namespace CorvaneSDKSlim {

class GamePlayVariablesEditor;

// One entry per fault: "/GamePlay/AddBallCostIncreaseRate: ...".
std::vector<std::string> CheckUpgradeContent(const GamePlayVariablesEditor& i_Vars);

} // namespace CorvaneSDKSlim
