#pragma once
// Gives the MAX adapter on its object the sandbox network as its service, in the first frame: with
// a screen to draw on (a UI system), the network's ads are drawn and closed by the player;
// without one they play out on the clock.
#include "engine/scene/Component.h"

namespace CorvaneSDKSlim {

class SandboxAdOverlay;

class SandboxAds : public engine::Component {
    BT_COMPONENT(SandboxAds)
public:
    void Start() override;
};

} // namespace CorvaneSDKSlim
