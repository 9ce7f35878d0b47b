/*
 * Computes easing values and translates eases to and from their names. EaseValue settles both ends
 * first and then picks one formula, so the formulas in its switch only see fractions strictly
 * between 0 and 1. The power and bounce families share small helpers, while the others are written
 * out in their cases. Name lookups use the table from the header, and ReadEase hands over to the
 * field codec.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Json.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
namespace {

// Back overshoot of about 10 %, the constant the Penner equations are usually quoted with.
constexpr float kBack = 1.70158f;

constexpr auto kNames = EnumNames(Ease{});
// Catches an ease added without a name, as long as InOutBounce stays the last enumerator. It
// compares counts only, not which names are present.
static_assert(kNames.size() == static_cast<size_t>(Ease::InOutBounce) + 1);

// Four parabolas that meet at height 1. Because n is d squared, the first reaches 1 exactly at t =
// 1 / d; each later one is centred on its own interval and lifted so that its edges are at 1
// again. For t = 0.5 the second applies: 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// For the polynomial families: In = t^p, Out mirrors it, InOut joins the two halves. Small integer
// powers by multiplication: these run for every tween every frame.
float Pow(float x, int p) {
    // Starting from x means p must be at least 1; a power of 0 would return x, not 1. InOutPow
    // passes p - 1, so it needs p of 2 or more.
    float r = x;
    for (int i = 1; i < p; ++i)
        r *= x;
    return r;
}
float InPow(float t, int p) {
    return Pow(t, p);
}
float OutPow(float t, int p) {
    return 1 - Pow(1 - t, p);
}
float InOutPow(float t, int p) {
    // The factor 2^(p-1) brings the first half to 0.5 at the midpoint, where the mirrored second
    // half takes over. For p = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 -
    // 0.125 / 2 = 0.9375.
    return t < 0.5f ? Pow(2.0f, p - 1) * Pow(t, p) : 1 - Pow(-2 * t + 2, p) / 2;
}

} // namespace

float EaseValue(Ease ease, float t) {
    // NaN lands here too and gives 0. Pinning the ends matters because some formulas miss them:
    // InExpo at 0 would give 2^-10, about 0.001.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * math::kPi / 2);
    case Ease::OutSine:
        return std::sin(t * math::kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(math::kPi * t) - 1) / 2;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic: {
        // One swing takes 0.3 of the tween. The phase 10.75 puts the sine at -1 when t is 1, so
        // the formula arrives at 1; the other two elastic cases choose their phases to meet their
        // ends or midpoint in the same way.
        constexpr float c = 2 * math::kPi / 3;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
    }
    case Ease::OutElastic: {
        constexpr float c = 2 * math::kPi / 3;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
    }
    case Ease::InOutElastic: {
        constexpr float c = 2 * math::kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBack:
        // The square term outweighs the cube until t is about 0.63, so the value is negative
        // first: t = 0.5 gives about -0.088.
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = kBack * 1.525f;
        return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is not an enumerator, which is then treated as linear. EaseName
    // falls back to the same ease.
    return t;
}

std::string_view EaseName(Ease ease) {
    const std::string_view* name = NameOf(ease);
    return name ? *name : std::string_view("Linear");
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& entry : kNames)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

bool ReadEase(const json::Cursor& cursor, Ease& out) {
    DecodeContext context;
    return FieldCodec<Ease>::Decode(cursor, out, context);
}

} // namespace engine
