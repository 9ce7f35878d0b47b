#pragma once
// Stand-in until the platform-set issue: only the event raised when a platform joins the track.
#include "engine/scene/Component.h"
#include "game/core/GameEvents.h"

namespace CorvaneSDKSlim {

using PlatformEvent = engine::Event<>;

class PlatformParent : public engine::Component {
    BT_COMPONENT(PlatformParent)
public:
    static inline PlatformEvent OnPlatformSpawned;
};

} // namespace CorvaneSDKSlim
