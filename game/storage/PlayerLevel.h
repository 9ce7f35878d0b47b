#pragma once
// The level number the player sees: "LEVEL N" on the HUD and on the screens. It is the stored
// current level, which counts from 1 (the first track is level 1). Everything that names a level
// to the player or to a service (analytics level strings, the rate-us levels, the interstitial
// minimum level) uses this one number.
namespace CorvaneSDKSlim {

// 1 before the storage manager exists.
int PlayerLevel();

} // namespace CorvaneSDKSlim
