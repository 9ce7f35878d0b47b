#pragma once
// Marks where a platform without a saved place is put; only its position is read.
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class PlatformSpawnpoint : public Singleton<PlatformSpawnpoint> {
    BT_COMPONENT(PlatformSpawnpoint)
};

} // namespace CorvaneSDKSlim
