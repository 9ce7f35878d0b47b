#pragma once
// The ad unit ids of the MAX parts, read from the mediation settings at every use: the Android
// field on Android, the iOS field on every other platform. The text stays the settings' own (copy
// it to keep it past a settings reload); reading it allocates nothing, as the per-frame checks do.
#include <string>

namespace CorvaneSDKSlim::MAXAdUnits {

const std::string& Banner();
const std::string& Interstitial();
const std::string& RewardVideo();

} // namespace CorvaneSDKSlim::MAXAdUnits
