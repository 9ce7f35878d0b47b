#pragma once
// Easing functions: the standard Penner set, by name. An ease maps the elapsed time fraction of a
// tween (0..1) to the fraction of the way its value has gone; back and elastic eases overshoot.
#include <array>
#include <optional>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace engine {
namespace json {
class Cursor;
}

enum class Ease {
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

// The names content files use, the enumerators' own ("OutBack"). They also make Ease a field type
// of content files and configuration records (engine/reflect/EnumNames.h).
constexpr auto EnumNames(Ease) {
    using enum Ease;
    return std::array{
        EnumName{Linear, "Linear"},
        EnumName{InSine, "InSine"},
        EnumName{OutSine, "OutSine"},
        EnumName{InOutSine, "InOutSine"},
        EnumName{InQuad, "InQuad"},
        EnumName{OutQuad, "OutQuad"},
        EnumName{InOutQuad, "InOutQuad"},
        EnumName{InCubic, "InCubic"},
        EnumName{OutCubic, "OutCubic"},
        EnumName{InOutCubic, "InOutCubic"},
        EnumName{InQuart, "InQuart"},
        EnumName{OutQuart, "OutQuart"},
        EnumName{InOutQuart, "InOutQuart"},
        EnumName{InQuint, "InQuint"},
        EnumName{OutQuint, "OutQuint"},
        EnumName{InOutQuint, "InOutQuint"},
        EnumName{InExpo, "InExpo"},
        EnumName{OutExpo, "OutExpo"},
        EnumName{InOutExpo, "InOutExpo"},
        EnumName{InCirc, "InCirc"},
        EnumName{OutCirc, "OutCirc"},
        EnumName{InOutCirc, "InOutCirc"},
        EnumName{InElastic, "InElastic"},
        EnumName{OutElastic, "OutElastic"},
        EnumName{InOutElastic, "InOutElastic"},
        EnumName{InBack, "InBack"},
        EnumName{OutBack, "OutBack"},
        EnumName{InOutBack, "InOutBack"},
        EnumName{InBounce, "InBounce"},
        EnumName{OutBounce, "OutBounce"},
        EnumName{InOutBounce, "InOutBounce"},
    };
}

// The ease of a tween that names none. Out-quad: it starts at full speed and settles gently, which
// reads as natural for the fades, slides and punches that leave the ease unnamed, and it is the
// default most tweening tools use, so content authored without an ease looks as expected.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction at time fraction t. t is clamped to [0, 1]; 0 and 1 map exactly to 0 and 1.
float EaseValue(Ease ease, float t);

// The name used in content files.
std::string_view EaseName(Ease ease);
// The ease of that name (exact spelling), or nothing.
std::optional<Ease> ParseEase(std::string_view name);
// Reads an ease given by name, as content fields do; a wrong type or an unknown name is recorded
// at the cursor, naming what was found and what is accepted.
bool ReadEase(const json::Cursor& cursor, Ease& out);

} // namespace engine
