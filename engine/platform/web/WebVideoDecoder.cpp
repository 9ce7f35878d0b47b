// The browser build plays no video: it has no FFmpeg, and the cross-promotion clips stay blank
// there (the player shows nothing and the game goes on). Every open fails with that reason, once,
// so the stream ends the way a clip the decoder refuses ends.
#include "engine/video/VideoDecoder.h"

namespace engine {

struct VideoDecoder::Impl {};

VideoDecoder::VideoDecoder() : m(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(VideoBytes, std::string& error) {
    error = "the browser build plays no video";
    return false;
}
bool VideoDecoder::IsOpen() const {
    return false;
}
int VideoDecoder::Width() const {
    return 0;
}
int VideoDecoder::Height() const {
    return 0;
}
std::size_t VideoDecoder::FrameBytes() const {
    return 0;
}
bool VideoDecoder::Next(std::uint8_t*, double&, std::string& error) {
    error = "the browser build plays no video";
    return false;
}
int VideoDecoder::Loops() const {
    return 0;
}

} // namespace engine
