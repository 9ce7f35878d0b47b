/*
 * Builds an ad error from a textual code and formats it for display.
 */
#include "game/ads/mediation/IAdNetworkError.h"

#include <charconv>

namespace CorvaneSDKSlim {

IAdNetworkError::IAdNetworkError(std::string_view i_Code, std::string i_Description)
    : description(std::move(i_Description)) {
    int parsed = 0;
    const auto [end, error] = std::from_chars(i_Code.data(), i_Code.data() + i_Code.size(), parsed);
    // The whole text must be a number: "204" gives 204, while "204x", an empty text or an
    // overflowing value leaves code at 0.
    if (error == std::errc() && end == i_Code.data() + i_Code.size())
        code = parsed;
}

std::string IAdNetworkError::ToString() const {
    return std::to_string(code) + " : " + description;
}

} // namespace CorvaneSDKSlim
