#pragma once
// The stored flags of the first-run hints (ints in the preferences store).
#include <string_view>

namespace CorvaneSDKSlim::TutorialKeys {

// 1 once the player has dragged a platform.
inline constexpr std::string_view Tutorial = "Tutorial";
// 1 once the balls have reached the maximum speed.
inline constexpr std::string_view TapTutorial = "TapTutorial";
// Non-zero once the idle hand has been shown.
inline constexpr std::string_view TutorialHandShown = "TutorialHandShown";
// 1 once the player has bought an upgrade (the pulsing buy button has done its work).
inline constexpr std::string_view BuyHintShown = "BuyHintShown";
// Above 0 once the hint service's tutorial is finished.
inline constexpr std::string_view CameraDragTutorial = "CameraDragTutorial";

} // namespace CorvaneSDKSlim::TutorialKeys
