/*
 * Joins both id arrays once into a static vector, so the returned span stays valid between calls.
 */
#include "game/core/TweenIDs.h"

#include <vector>

namespace CorvaneSDKSlim {

std::span<const int> TweenIDs::IdsToExcludeFromGameReset() {
    static const std::vector<int> ids = [] {
        std::vector<int> v(IdsBase.begin(), IdsBase.end());
        v.insert(v.end(), Ids.begin(), Ids.end());
        return v;
    }();
    return ids;
}

} // namespace CorvaneSDKSlim
