#pragma once
// Gives the MAX adapter on its object the sandbox network as its service, in the first frame. When
// the host draws the game (a window or a screenshot), the network's ads are drawn and the player
// closes them; otherwise (headless runs, the simulator, tests) they play out on the clock.
#include "engine/scene/Component.h"

namespace CorvaneSDKSlim {

class SandboxAds : public engine::Component {
    BT_COMPONENT(SandboxAds)
public:
    // Set by the host before the first frame.
    static void DrawnByHost(bool i_Drawn) { s_DrawnByHost = i_Drawn; }
    static bool DrawnByHost() { return s_DrawnByHost; }

    void Start() override;

private:
    static inline bool s_DrawnByHost = false;
};

} // namespace CorvaneSDKSlim
