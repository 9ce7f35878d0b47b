#pragma once
// Stand-in until the camera issue: only what the platforms hear and read. The real zoom-out system
// raises OnPlatformMovingEnded once the framing of the track has settled.
#include "engine/scene/Component.h"
#include "game/core/GameEvents.h"

namespace CorvaneSDKSlim {

using PlatformEvent = engine::Event<>;

class ZoomOutSystem : public engine::Component {
    BT_COMPONENT(ZoomOutSystem)
public:
    static inline PlatformEvent OnPlatformMovingEnded;
    // Distance between the camera target and the first frame position; none yet.
    float Distance() const { return 0; }
};

} // namespace CorvaneSDKSlim
