#pragma once
// The prices of the upgrades, in whole coins, from the gameplay record and a button's upgrade level
// L (its purchases on the current track).
//
// Add ball and add platform climb in steps: the first L entries of the increase list are added to
// the initial price, and once the list is used up its last step repeats for ever. Merge climbs by a
// fixed increment; the next track depends on the level reached, not on purchases.
//
// A price past the int range is held at the largest int, which no purchase can meet, so a damaged
// or absurd level never wraps into a cheap or negative price. Levels below 0 count as 0.
#include <vector>

namespace CorvaneSDKSlim {

class GamePlayVariablesEditor;

// The gameplay record as registered now (read at each use), or its construction defaults.
const GamePlayVariablesEditor& UpgradeVars();

// R[0] + ... + R[L-1] while L < n; the whole list plus R[n-1] for each level past n. An empty list
// (refused when the configuration loads) adds nothing.
long long SteppedIncrease(const std::vector<int>& i_Rates, int i_Level);

int AddBallPrice(const GamePlayVariablesEditor& i_Vars, int i_Level);
int PlatformPrice(const GamePlayVariablesEditor& i_Vars, int i_Level);
int MergePrice(const GamePlayVariablesEditor& i_Vars, int i_Level);
// Uses the level number reached (1 for the first track): the increment counts levels 2 and 3 only.
int NextTrackPrice(const GamePlayVariablesEditor& i_Vars, int i_CurrentLevel);

} // namespace CorvaneSDKSlim
