#pragma once
// The kinds of short-lived objects the pool hands out.
#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace CorvaneSDKSlim {

enum class ePoolType : int {
    CoinUI = 0,
    CollectableUI = 1,
    CollectableEarnMessage = 2,
    PlatformParticle = 3,
    TapParticle = 4
};
constexpr auto EnumNames(ePoolType) {
    using enum ePoolType;
    return std::array{engine::EnumName{CoinUI, "CoinUI"}, engine::EnumName{CollectableUI, "CollectableUI"},
                      engine::EnumName{CollectableEarnMessage, "CollectableEarnMessage"},
                      engine::EnumName{PlatformParticle, "PlatformParticle"},
                      engine::EnumName{TapParticle, "TapParticle"}};
}

// The member's name, as pool objects and their holders are named after it.
std::string_view PoolTypeName(ePoolType i_Type);

} // namespace CorvaneSDKSlim
