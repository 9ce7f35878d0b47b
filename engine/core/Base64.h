#pragma once
// Standard base64 (RFC 4648, "+/" and "=" padding) to bytes. Line breaks and spaces between the
// characters are skipped, as a text file saved by hand or by a tool may wrap or end with them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes `text` into `out`. On a character outside the alphabet, a misplaced "=" or a length
// that is not whole groups of four, returns false with `error` saying what and at which
// character (0-based), and leaves `out` empty.
bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);

} // namespace engine
