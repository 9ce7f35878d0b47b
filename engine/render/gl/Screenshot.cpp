#include "engine/render/gl/Screenshot.h"

#include <stb_image_write.h>

#include <cstddef>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // The framebuffer's alpha is what blending the translucent parts left behind, not transparency:
    // written as it is, a viewer would show the HUD's boxes washed out over its own background.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::vector<std::uint8_t> opaque(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 3; i < count; i += 4)
        opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

} // namespace engine
