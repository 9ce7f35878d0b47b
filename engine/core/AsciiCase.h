#pragma once
// Text in ASCII lower case, whatever the locale: for names that compare without regard to case
// (HTTP header names, URL schemes and hosts).
#include <cctype>
#include <string>
#include <string_view>

namespace engine {

inline std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace engine
