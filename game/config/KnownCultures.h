#pragma once
// The cultures this build formats numbers for, by name. The settings check their CultureName
// against this list, and Culture only switches to a name on it.
#include <string_view>

namespace CorvaneSDKSlim {

// "" is the invariant culture.
inline bool IsKnownCulture(std::string_view name) {
    return name == "en-US" || name.empty();
}

// The names as an error message lists them.
inline std::string_view KnownCultureNames() {
    return "\"en-US\"";
}

} // namespace CorvaneSDKSlim
