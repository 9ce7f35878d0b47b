#pragma once
// What the monkey player's checks read from the running game each frame, taken from the live
// scene: the money, whether a track is played, the menu screens in sight and those the menu
// manager lists, whether a full-screen ad overlay shows, whether the HUD shows, the balls in play
// and those the save owns; and, around a restart, the state a restart must keep.
#include <string>
#include <vector>

#include "game/qa/monkey/RestartCheck.h"

namespace engine {
class World;
}

namespace CorvaneSDKSlim::Monkey {

struct Observation {
    long long money = 0;
    bool playing = false;   // a track is played (started, not won)
    bool switching = false; // won: the level-completed screen, the slide to the next track
    std::vector<std::string> shownScreens, listedScreens;
    bool adOverlay = false; // the sandbox network's full-screen ad is drawn
    bool hudShown = false;
    std::string hud; // what the HUD looks like when it is not shown
    int ballsInPlay = 0, ballsOwned = 0;
};

Observation Observe(engine::World& i_World);
GameState TakeState(engine::World& i_World);

} // namespace CorvaneSDKSlim::Monkey
