#pragma once
// Value types of the configuration records that the engine does not have yet in this form: an
// easing kind by name, a keyframed curve, a reference to a content asset and a layer mask. Each has
// one JSON form, read by ConfigSchema.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace CorvaneSDKSlim {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// The standard Penner easing set; `Unset` means "the tween library's default".
enum class Ease : int {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A keyframed curve with Hermite tangents, evaluated over 0..1 by its users. No keys = absent.
struct AnimationCurve {
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::vector<Key> keys;
    bool Empty() const { return keys.empty(); }
    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

// A content asset (material, sprite, font material, template) named by its path under the content
// folder. An empty path is "none".
struct AssetRef {
    std::string path;
    bool Empty() const { return path.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

// A set of physics layers 0-31.
struct LayerMask {
    std::uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

// A pair of ints (width and height, a low/high pair).
struct IntPair {
    int x = 0;
    int y = 0;
    friend bool operator==(const IntPair&, const IntPair&) = default;
};

} // namespace CorvaneSDKSlim
