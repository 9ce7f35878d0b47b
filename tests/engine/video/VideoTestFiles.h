#pragma once
// The shipped creative (content/video/CrossPromo.mp4: 270x480, 30 fps, 120 frames) and broken
// copies of it, for the video tests.
#include <string>

#include "engine/video/VideoClips.h"

namespace bt_test {

inline constexpr int kCreativeWidth = 270;
inline constexpr int kCreativeHeight = 480;
inline constexpr int kCreativeFrames = 120;
inline constexpr double kCreativeFrameSeconds = 1.0 / 30;

inline engine::VideoBytes CreativeBytes() {
    std::string error;
    engine::VideoBytes bytes =
        engine::VideoClips::ReadFile(std::string(BT_SOURCE_DIR) + "/content/video/CrossPromo.mp4", error);
    if (!bytes)
        throw std::runtime_error(error);
    return bytes;
}

// The first `fraction` of the creative's bytes, as a download cut short leaves them.
inline engine::VideoBytes Truncated(double fraction) {
    const engine::VideoBytes whole = CreativeBytes();
    const auto keep = static_cast<std::ptrdiff_t>(static_cast<double>(whole->size()) * fraction);
    return std::make_shared<std::vector<std::uint8_t>>(whole->begin(), whole->begin() + keep);
}

} // namespace bt_test
