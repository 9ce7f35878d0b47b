/*
 * Sorts the keys by time when they are set, so that evaluating can walk them in order and blend
 * the pair around t. Colour and alpha are sampled separately through one template, so their keys
 * need not match in number or time.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient() : Gradient({{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
}

namespace {

template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, V fallback, Get get) {
    if (keys.empty())
        return fallback;
    if (t <= keys.front().time)
        return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            // Here t is above the previous key's time and at or below this one's, so the two times
            // differ even if other keys coincide. Keys at 0 and 1 with t = 0.25 give 0.75 of the
            // first plus 0.25 of the second.
            const float f = math::InverseLerp(keys[i - 1].time, keys[i].time, t);
            return get(keys[i - 1]) * (1 - f) + get(keys[i]) * f;
        }
    return get(keys.back());
}

} // namespace

Color Gradient::Evaluate(float t) const {
    const Vec3 rgb = Sample(m_colorKeys, t, Vec3{1, 1, 1}, [](const GradientColorKey& k) {
        return Vec3{k.color.r, k.color.g, k.color.b};
    });
    const float a = Sample(m_alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.x, rgb.y, rgb.z, a};
}

} // namespace engine
