#pragma once
// The game-loop debug buttons and the action each fires.
#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace CorvaneSDKSlim::Debugging {

enum class eGameLoopDebugType : int {
    Complete = 0,
    FailedWithRevive = 1,
    Failed = 2,
    PrevLevel = 3,
    NextLevel = 4,
    ResetLevel = 5,
    ResetGame = 6,
    ToggleGDPR = 7,
};
constexpr auto EnumNames(eGameLoopDebugType) {
    using enum eGameLoopDebugType;
    return std::array{
        engine::EnumName{Complete, "Complete"},   engine::EnumName{FailedWithRevive, "FailedWithRevive"},
        engine::EnumName{Failed, "Failed"},       engine::EnumName{PrevLevel, "PrevLevel"},
        engine::EnumName{NextLevel, "NextLevel"}, engine::EnumName{ResetLevel, "ResetLevel"},
        engine::EnumName{ResetGame, "ResetGame"}, engine::EnumName{ToggleGDPR, "ToggleGDPR"}};
}

// The action text of a button type; empty for a value outside the enumeration.
std::string_view ActionOf(eGameLoopDebugType i_Type);

} // namespace CorvaneSDKSlim::Debugging
