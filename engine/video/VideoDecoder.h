#pragma once
// Decodes an MP4 (H.264) held in memory into RGBA frames with FFmpeg, one frame per call, looping
// back to the start at the end of the stream. Frame times are the stream's own timestamps in
// seconds, counted on across loops (the second pass of a 4 s clip starts at 4 s), so they only
// ever rise. Not thread-safe: one thread drives a decoder.
//
// Faults of the data (not a container FFmpeg reads, no video stream, a codec it lacks, samples
// that run past the end of the bytes, a stream that yields no picture) make Open or Next return
// false with a message; the decoder is then closed and does nothing more.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using VideoBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the video in `bytes` (kept alive while the decoder is open).
    bool Open(VideoBytes bytes, std::string& error);
    bool IsOpen() const;
    int Width() const;
    int Height() const;
    // Bytes of one RGBA frame: Width() * Height() * 4, rows top-down, no padding.
    std::size_t FrameBytes() const;

    // Decodes the next frame into `rgba` (FrameBytes() bytes) and its time into `seconds`.
    bool Next(std::uint8_t* rgba, double& seconds, std::string& error);
    // Completed passes through the stream.
    int Loops() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace engine
