#pragma once
// Text from outside (a server's values, stored keys) made safe to print on a terminal: control
// characters, quotes and backslashes become C-style escapes, so nothing a value holds can move the
// cursor, retitle the window or break a one-line-per-entry layout.
#include <string>
#include <string_view>

namespace engine {

// The text with \" \\ \n \t \r and \xNN for the other control characters; no quotes around it.
std::string EscapedText(std::string_view text);
// EscapedText in double quotes, so that an empty string and edge spaces can be seen too.
inline std::string QuotedText(std::string_view text) {
    return "\"" + EscapedText(text) + "\"";
}

} // namespace engine
