#pragma once
// The game's remote values: everything is the base's.
#include "game/remoteconfig/FirebaseRemoteConfigBase.h"

namespace CorvaneSDKSlim {

class FirebaseRemoteConfig : public FirebaseRemoteConfigBase {};

} // namespace CorvaneSDKSlim
