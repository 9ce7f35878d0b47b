#pragma once
// A video decoded ahead on a worker thread into a small ring of RGBA frames. The owner's thread
// (the main thread) only takes the newest frame that is due: frames it has fallen behind are
// handed back unseen, so a slow decoder drops frames instead of slowing the game. Taking a frame
// allocates nothing; the ring is allocated once, when the video has opened.
//
// The worker opens the video itself, so a large file never holds up the frame that asks for it.
// A fault of the data (VideoDecoder) ends the stream in Failed with the message; it never throws
// and never blocks the owner.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/VideoDecoder.h"

namespace engine {

struct VideoFrame {
    const std::uint8_t* rgba = nullptr; // width * height * 4 bytes, rows top-down
    int width = 0;
    int height = 0;
    double seconds = 0;       // the stream time it is due at
    std::uint64_t number = 0; // 1 for the first frame decoded, rising by one per frame
};

enum class VideoStreamState { Opening, Playing, Failed };

class VideoStream {
public:
    // Frames decoded ahead (one of them is the frame on show).
    static constexpr int kRingFrames = 4;

    explicit VideoStream(VideoBytes bytes);
    // Stops the worker and waits for it (at most one frame's decoding).
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    VideoStreamState State() const;
    // Waits up to `limit` for the video to open (or fail); the state then.
    VideoStreamState WaitOpened(std::chrono::milliseconds limit);
    // Why the stream failed; empty otherwise.
    std::string Error() const;

    // The newest frame due at `seconds` of stream time, or null while none is (still opening, or
    // before the first frame). Frames older than it go back to the decoder. The frame stays valid
    // until the next call.
    const VideoFrame* Acquire(double seconds);
    // The same, but first waits up to `limit` for the decoder to reach `seconds`: runs on a virtual
    // clock (screenshots, tests) then show the same frames whatever the machine's speed.
    const VideoFrame* AcquireWhenDecoded(double seconds, std::chrono::milliseconds limit);

private:
    enum class Slot { Free, Decoding, Ready, Shown };
    struct Frame {
        Slot state = Slot::Free;
        std::vector<std::uint8_t> pixels;
        VideoFrame frame;
    };

    void Run();
    // Under the lock: makes the newest due frame the shown one; true if a later frame is already
    // decoded (so nothing more can become due at `seconds`).
    bool TakeDue(double seconds);
    bool HasFree() const;

    VideoBytes m_bytes;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    VideoStreamState m_state = VideoStreamState::Opening;
    std::string m_error;
    bool m_stop = false;
    Frame m_ring[kRingFrames];
    int m_shown = -1;
    std::thread m_worker;
};

} // namespace engine
