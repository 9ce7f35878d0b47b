/*
 * Turns keyframes into a list sorted by time, samples it as a piecewise cubic, and converts it to
 * and from JSON. The constructors that take keys and the factories all go through the Keys setter,
 * which sorts the list and leaves one key per time. Read does not use the setter; it rejects keys
 * that are out of order instead, so both paths give Evaluate the ascending, distinct times its
 * search and its division rely on.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <string>

namespace engine {

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) {
    Keys(keys);
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    Keys(std::span<const Keyframe>(keys.begin(), keys.size()));
}

// The span must not view this curve's own keys, because the assignment overwrites that storage
// while reading from it. The sort costs little for keys that arrive nearly in order, but grows
// with the square of their number otherwise.
void AnimationCurve::Keys(std::span<const Keyframe> keys) {
    // In place, so that reassigning a curve of no more keys reuses the storage.
    m_keys.assign(keys.begin(), keys.end());
    // Insertion sort: stable, and without the scratch buffer a library stable sort takes.
    for (size_t i = 1; i < m_keys.size(); ++i)
        for (size_t j = i; j > 0 && m_keys[j].time < m_keys[j - 1].time; --j)
            std::swap(m_keys[j], m_keys[j - 1]);
    // Of equal times keep the last given: it is the one an author edited most recently.
    size_t kept = 0;
    // Compacts in place: kept never runs ahead of i, so no key is overwritten before it is read.
    // Times 0, 1, 1, 2 end as three keys, with the second key at 1 replacing the first.
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (kept > 0 && m_keys[kept - 1].time == m_keys[i].time)
            m_keys[kept - 1] = m_keys[i];
        else
            m_keys[kept++] = m_keys[i];
    }
    m_keys.resize(kept);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // A tangent equal to the slope of the chord makes the cubic collapse to a straight line. Equal
    // times would divide by zero, so the slope becomes 0; the setter then merges both keys and the
    // curve is v1 everywhere.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve{{0, value, 0, 0}};
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty())
        return 0;
    // Written as a negation so that a NaN time also takes this exit and never reaches the search.
    if (!(time > m_keys.front().time))
        return m_keys.front().value;
    if (time >= m_keys.back().time)
        return m_keys.back().value;
    // The first key after `time`; there is one before it too, by the checks above.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for the two values and two slopes. Slopes are per unit of time while s runs
    // 0 to 1 across the segment, hence the factor dt. With keys (0, 0) leaving at slope 2 and (1,
    // 1) arriving at 0, time 0.5 gives 0.125 * 2 + 0.5 * 1 = 0.75.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool AnimationCurve::Read(const json::Cursor& cursor, AnimationCurve& out) {
    // Faults inside single keys do not stop the loop, so one pass reports as many as it can.
    // Success is decided at the end by whether the error count has grown.
    const size_t errorsBefore = cursor.Errors().size();
    if (!cursor.ExpectObject({"keys"}))
        return false;
    if (!cursor.Has("keys")) {
        cursor.Fail("missing field \"keys\"");
        return false;
    }
    const json::Cursor keys = cursor.Child("keys");
    if (!keys.Node().is_array()) {
        keys.Fail("expected an array of keys, found " + json::TypeName(keys.Node()));
        return false;
    }
    if (keys.Node().empty()) {
        keys.Fail("expected at least one key");
        return false;
    }
    std::vector<Keyframe> read;
    for (size_t i = 0; i < keys.Node().size(); ++i) {
        const json::Cursor key = keys.At(i);
        if (!key.ExpectObject({"time", "value", "inTangent", "outTangent"}))
            continue;
        Keyframe k;
        bool ok = true;
        for (const char* required : {"time", "value"}) {
            if (!key.Has(required)) {
                key.Fail(std::string("missing field \"") + required + "\"");
                ok = false;
            }
        }
        if (!ok)
            continue;
        key.Child("time").Read(k.time);
        key.Child("value").Read(k.value);
        if (key.Has("inTangent"))
            key.Child("inTangent").Read(k.inTangent);
        if (key.Has("outTangent"))
            key.Child("outTangent").Read(k.outTangent);
        // The negation rejects NaN as well as equal and earlier times. The key is still stored, so
        // the next one is compared with its direct predecessor: times 0, 2, 1, 3 report only the
        // 1.
        if (!read.empty() && !(k.time > read.back().time)) {
            EncodeContext quiet;
            key.Child("time").Fail(
                "expected keys in ascending time: a time greater than the previous key's " +
                FloatToJson(read.back().time, quiet).dump() + ", found " + FloatToJson(k.time, quiet).dump());
        }
        read.push_back(k);
    }
    if (cursor.Errors().size() != errorsBefore)
        return false;
    out.m_keys = std::move(read);
    return true;
}

json::Json FieldCodec<AnimationCurve>::Encode(const AnimationCurve& curve, EncodeContext& context) {
    json::Json keys = json::Json::array();
    for (const Keyframe& k : curve.Keys())
        keys.push_back({{"time", FloatToJson(k.time, context)},
                        {"value", FloatToJson(k.value, context)},
                        {"inTangent", FloatToJson(k.inTangent, context)},
                        {"outTangent", FloatToJson(k.outTangent, context)}});
    return {{"keys", keys}};
}

} // namespace engine
