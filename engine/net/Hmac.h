#pragma once
// Request signatures: HMAC-SHA256 of the exact bytes sent, written in base64.
#include <string>
#include <string_view>

namespace engine {

std::string HmacSha256Base64(std::string_view key, std::string_view data);
std::string Base64Encode(std::string_view bytes);

} // namespace engine
