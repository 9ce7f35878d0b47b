#pragma once
// A keep-off zone for platforms along the inner face of a wall: solid, on a layer of its own that
// balls pass through. A platform dragged or pushed towards the wall stops more than a ball's width
// off it, so a wall and the low end of a tilted platform never close a corner that catches every
// ball dropped onto it; a ball rolling that way falls through the gap and goes on down the track.
#include "engine/scene/Component.h"

namespace CorvaneSDKSlim {

class PlatformStop : public engine::Component {
    BT_COMPONENT(PlatformStop)
public:
    // Refuses a layer the balls must meet (the default one, or one the game names).
    void OnLoaded(engine::LoadContext& context) override;
    // Balls no longer meet the stop's layer.
    void OnEnable() override;
};

} // namespace CorvaneSDKSlim
