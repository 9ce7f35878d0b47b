#include "game/sim/UpgradeOffers.h"

namespace CorvaneSDKSlim {

// The upgrade buttons join with the upgrade issue; until then a track offers nothing to buy.
std::vector<UpgradeOffer> VisibleUpgradeOffers(engine::World& /*i_World*/) {
    return {};
}

} // namespace CorvaneSDKSlim
