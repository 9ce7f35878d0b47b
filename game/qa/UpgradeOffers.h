#pragma once
// What a player sees of the upgrade buttons: for each button on the screen, where it is, what it
// costs and whether it can be pressed now.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace CorvaneSDKSlim {

struct UpgradeOffer {
    std::string name; // the button's object name
    int cost = 0;
    bool pressable = false;    // interactable: possible and affordable
    engine::Vec2 screen{0, 0}; // the middle of its box, in screen pixels
    bool free = false;         // its rewarded-video offer: pressable for nothing (cost 0), at `screen`
};

// The upgrade buttons that are active in the scene, in scene order.
std::vector<UpgradeOffer> VisibleUpgradeOffers(engine::World& i_World);

} // namespace CorvaneSDKSlim
