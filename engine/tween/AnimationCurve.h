#pragma once
// A keyframed curve: keys of (time, value, in tangent, out tangent), evaluated piecewise with cubic
// Hermite interpolation and held at the first and last key's value outside the keys. Content uses
// it for scale-over-time curves, delay curves and custom eases.
//
// JSON form (tangents optional, 0 when left out; times strictly increasing):
//   { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 },
//               { "time": 1, "value": 1 } ] }
#include <span>
#include <vector>

#include "engine/core/Json.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key
    float outTangent = 0; // slope leaving the key
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of keys with the same time the last one given stays.
    explicit AnimationCurve(std::span<const Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: a smooth step from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    // 0 for a curve without keys; the first or last key's value outside the keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    void Keys(std::span<const Keyframe> keys);
    bool Empty() const { return m_keys.empty(); }
    void Clear() { m_keys.clear(); }

    // Reads the JSON form above; every fault (shape, types, order) is recorded at the cursor and
    // `out` is left untouched unless the whole curve is valid.
    static bool Read(const json::Cursor& cursor, AnimationCurve& out);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> m_keys;
};

// A curve is a field type of content files and configuration records, in the JSON form above;
// written with every tangent, in the shortest decimals that read back the same.
template <>
struct FieldCodec<AnimationCurve> : PlainCodec<AnimationCurve> {
    static bool Decode(const json::Cursor& at, AnimationCurve& out, DecodeContext&) {
        return AnimationCurve::Read(at, out);
    }
    static json::Json Encode(const AnimationCurve& curve, EncodeContext& context);
};

} // namespace engine
