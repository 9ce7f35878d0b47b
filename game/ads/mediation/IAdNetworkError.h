#pragma once
// What an ad network reports when a load or a show fails: its error code and, as description, the
// ad unit that failed.
#include <string>
#include <string_view>

namespace CorvaneSDKSlim {

class IAdNetworkError {
public:
    IAdNetworkError() = default;
    IAdNetworkError(int i_Code, std::string i_Description)
        : code(i_Code), description(std::move(i_Description)) {}
    // A code given as text is read as a decimal int; anything else is 0.
    IAdNetworkError(std::string_view i_Code, std::string i_Description);

    int getErrorCode() const { return code; }
    int getCode() const { return code; }
    const std::string& getDescription() const { return description; }
    // "code : description"
    std::string ToString() const;

    int code = 0;
    std::string description;
};

} // namespace CorvaneSDKSlim
