#pragma once
// The configuration records keep their own easing and curve types until they move onto the
// engine's; these turn them into what the tween system takes.
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "game/core/ConfigTypes.h"

namespace CorvaneSDKSlim::balls {

static_assert(static_cast<int>(engine::Ease::InOutBounce) == static_cast<int>(Ease::InOutBounce) - 1 &&
                  static_cast<int>(engine::Ease::Linear) == static_cast<int>(Ease::Linear) - 1,
              "the two easing lists must stay in the same order");

// `Unset` is the tween library's default ease.
inline engine::Ease ToEngine(Ease ease) {
    if (ease == Ease::Unset)
        return engine::kDefaultEase;
    // Both enumerations list the Penner set in the same order; the configuration's starts with Unset.
    return static_cast<engine::Ease>(static_cast<int>(ease) - 1);
}

inline engine::AnimationCurve ToEngine(const AnimationCurve& curve) {
    std::vector<engine::Keyframe> keys;
    keys.reserve(curve.keys.size());
    for (const auto& k : curve.keys)
        keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return engine::AnimationCurve(keys);
}

} // namespace CorvaneSDKSlim::balls
