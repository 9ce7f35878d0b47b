#pragma once
// What the ball loop needs of the shipped configuration, checked once at start-up so broken
// content stops the game with a message instead of running a loop that stalls or looks wrong:
// every ball material named exists, EarningAmount is not empty, both pipe-speed ends are above 0
// (a speed of 0 holds the queue still while a loop releases), BallLayer holds the Ball layer, and
// the merge flight (MergeTween) is there.
#include <string>
#include <vector>

namespace engine {
class AssetLibrary;
}

namespace CorvaneSDKSlim {

class GamePlayVariablesEditor;

// One entry per fault: "/GamePlay/BallLevelMaterial/3/Ball: no material \"materials/x\"".
std::vector<std::string> CheckBallContent(const GamePlayVariablesEditor& vars,
                                          const engine::AssetLibrary& assets);

} // namespace CorvaneSDKSlim
