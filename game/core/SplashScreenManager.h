#pragma once
// The registry's splash-screen member; this game has no splash screen, so it does nothing.
#include "engine/scene/Component.h"

namespace CorvaneSDKSlim {

class SplashScreenManager : public engine::Component {
    BT_COMPONENT(SplashScreenManager)
};

} // namespace CorvaneSDKSlim
