#pragma once
// Text without its leading and trailing white space (the view points into `text`).
#include <cctype>
#include <string_view>

namespace engine {

inline std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace engine
