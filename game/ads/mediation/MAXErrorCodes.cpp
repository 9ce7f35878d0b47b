/*
 * Turns a numeric ad error code into readable text by scanning a small constant table, with the
 * number itself as the fallback.
 */
#include "game/ads/mediation/MAXErrorCodes.h"

#include <array>
#include <string_view>
#include <utility>

namespace CorvaneSDKSlim {
namespace {

// The size is part of the type, so a new row needs a larger count; a count above the rows given
// would leave entries of code 0 with an empty name.
constexpr std::array<std::pair<int, std::string_view>, 14> kMAXErrorCodeNames{{
    {-1, "Unspecified"},
    {204, "NoFill"},
    {-5001, "AdLoadFailed"},
    {-4205, "AdDisplayFailed"},
    {-1000, "NetworkError"},
    {-1001, "NetworkTimeout"},
    {-1009, "NoNetwork"},
    {-23, "FullscreenAdAlreadyShowing"},
    {-24, "FullscreenAdNotReady"},
    {-25, "FullscreenAdInvalidViewController"},
    {-26, "FullscreenAdAlreadyLoading"},
    {-27, "FullscreenAdLoadWhileShowing"},
    {-5602, "DontKeepActivitiesEnabled"},
    {-5603, "InvalidAdUnitId"},
}};

} // namespace

std::string MAXErrorCodeName(int i_Code) {
    for (const auto& [code, name] : kMAXErrorCodeNames)
        if (code == i_Code)
            return std::string(name);
    return std::to_string(i_Code);
}

} // namespace CorvaneSDKSlim
