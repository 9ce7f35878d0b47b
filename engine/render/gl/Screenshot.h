#pragma once
// Writes RGBA pixels (rows top-down) to a PNG file, opaque, as the screen shows them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False with the reason in `error` when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

} // namespace engine
