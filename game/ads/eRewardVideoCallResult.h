#pragma once
// The answer to a rewarded-video request. The ads manager produces all but the last, which only the
// rewarded-video button produces (it opened its confirmation screen instead of asking for a video).
#include <array>

#include "engine/reflect/EnumNames.h"

namespace CorvaneSDKSlim {

enum class eRewardVideoCallResult : int {
    Success = 0,
    AdsMediationNotInitialized = 1,
    AdsMediationIsDisabledByRemoteSettings = 2,
    RewardVideoIsDisabledByRemoteSettings = 3,
    RewardVideoIsNotAvailable = 4,
    OpenedRVConfirmationScreen = 5,
};

constexpr auto EnumNames(eRewardVideoCallResult) {
    using enum eRewardVideoCallResult;
    return std::array{
        engine::EnumName{Success, "Success"},
        engine::EnumName{AdsMediationNotInitialized, "AdsMediationNotInitialized"},
        engine::EnumName{AdsMediationIsDisabledByRemoteSettings, "AdsMediationIsDisabledByRemoteSettings"},
        engine::EnumName{RewardVideoIsDisabledByRemoteSettings, "RewardVideoIsDisabledByRemoteSettings"},
        engine::EnumName{RewardVideoIsNotAvailable, "RewardVideoIsNotAvailable"},
        engine::EnumName{OpenedRVConfirmationScreen, "OpenedRVConfirmationScreen"}};
}

} // namespace CorvaneSDKSlim
