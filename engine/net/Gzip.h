#pragma once
// gzip bodies for HTTP requests (zlib's deflate with the gzip wrapper). The same input and level
// always give the same bytes, so a receiver can compress again to check a signature.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The gzip stream of `data` at zlib's default level.
std::string GzipCompress(std::string_view data);
// The data of a gzip stream; nothing when the stream is damaged or unpacks beyond `maxBytes`.
std::optional<std::string> GzipDecompress(std::string_view gzip, std::size_t maxBytes = 16u << 20);

} // namespace engine
