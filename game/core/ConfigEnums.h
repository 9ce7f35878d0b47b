#pragma once
// The names by which the configuration files name the values of enums that live outside the
// configuration's own headers. The names of the configuration's own enums stand beside them.
#include <array>

#include "engine/content/EnumNames.h"
#include "game/audio/HapticTypes.h"

namespace CorvaneSDKSlim {

constexpr auto EnumNames(eHapticTypes) {
    using enum eHapticTypes;
    return std::array{
        engine::EnumName{Selection, "Selection"},     engine::EnumName{Success, "Success"},
        engine::EnumName{Warning, "Warning"},         engine::EnumName{Failure, "Failure"},
        engine::EnumName{LightImpact, "LightImpact"}, engine::EnumName{MediumImpact, "MediumImpact"},
        engine::EnumName{HeavyImpact, "HeavyImpact"}, engine::EnumName{RigidImpact, "RigidImpact"},
        engine::EnumName{SoftImpact, "SoftImpact"}};
}

} // namespace CorvaneSDKSlim
