#pragma once
// After a restart, the game comes back as it was: the money, the level, each upgrade's level, the
// balls (by level) and each platform's place. The state is taken just before the game is shut and
// again once the restarted game has loaded the track; every difference is a fault.
#include <map>
#include <string>
#include <vector>

namespace CorvaneSDKSlim::Monkey {

struct GameState {
    long long money = 0;
    int level = 0;
    std::map<std::string, int> upgrades; // object name -> level
    std::vector<int> balls;              // levels, sorted
    struct Place {
        float x = 0, y = 0;
    };
    std::map<std::string, Place> platforms; // id -> place
};

// Every difference, one text each; none when the two agree (places within `i_Tolerance` world
// units). A track loads with at least `i_MinimumMoney` coins: less before is that much after.
std::vector<std::string> CompareRestart(const GameState& i_Before, const GameState& i_After,
                                        long long i_MinimumMoney, float i_Tolerance = 0.05f);

} // namespace CorvaneSDKSlim::Monkey
