#pragma once
// The ad unit ids of the MAX parts, read from the mediation settings at every use: the Android
// field on Android, the iOS field on every other platform.
#include <string>

namespace CorvaneSDKSlim::MAXAdUnits {

std::string Banner();
std::string Interstitial();
std::string RewardVideo();

} // namespace CorvaneSDKSlim::MAXAdUnits
