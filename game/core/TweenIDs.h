#pragma once
// Tween identifiers, and the ids whose tweens survive a game reset.
#include <array>
#include <span>

namespace CorvaneSDKSlim {

struct TweenIDsBase {
    static constexpr int RateUsRays = -100;
    static constexpr int NoKillOnReset = -90;
    static constexpr int Default = -80;
    static constexpr std::array<int, 2> IdsBase{RateUsRays, NoKillOnReset};
};

struct TweenIDs : TweenIDsBase {
    static constexpr int Example = 1;
    static constexpr std::array<int, 1> Ids{Example};

    // IdsBase followed by Ids, built the first time it is needed.
    static std::span<const int> IdsToExcludeFromGameReset();
};

} // namespace CorvaneSDKSlim
