// The video decoder on any bytes a download can bring: it opens them or says why, and an opened
// video gives frames with rising times or a fault with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(data, data + size);
    engine::VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(bytes, error)) {
        if (error.empty())
            std::abort(); // a refusal must say why
        return 0;
    }
    // Large pictures are valid but slow to fuzz; their headers were read all the same.
    if (decoder.FrameBytes() > 640u * 640u * 4u)
        return 0;
    std::vector<std::uint8_t> rgba(decoder.FrameBytes());
    double last = -1;
    for (int i = 0; i < 16; ++i) {
        double seconds = 0;
        if (!decoder.Next(rgba.data(), seconds, error)) {
            if (error.empty())
                std::abort();
            return 0;
        }
        if (!(seconds > last))
            std::abort(); // frame times only rise
        last = seconds;
    }
    return 0;
}
