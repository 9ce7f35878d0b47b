/*
 * Runs a decoder on a worker thread and passes its frames to the owner through a ring of slots.
 * The worker takes a slot from Free through Decoding to Ready; TakeDue moves it to Shown, or
 * straight back to Free when a newer frame is due as well. One mutex guards the slot states and
 * the stream state, and one condition variable wakes both sides: the worker when slots come free,
 * the owner when a frame or failure arrives.
 */
#include "engine/video/VideoStream.h"

namespace engine {

VideoStream::VideoStream(VideoBytes bytes) : m_bytes(std::move(bytes)) {
    m_worker = std::thread([this] { Run(); });
}

VideoStream::~VideoStream() {
    {
        // The flag is set under the lock so that the worker cannot miss it between testing its
        // wait condition and going to sleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

VideoStreamState VideoStream::State() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

VideoStreamState VideoStream::WaitOpened(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, limit, [&] { return m_state != VideoStreamState::Opening; });
    return m_state;
}

std::string VideoStream::Error() const {
    std::lock_guard lock(m_mutex);
    return m_error;
}

bool VideoStream::HasFree() const {
    for (const Frame& f : m_ring)
        if (f.state == Slot::Free)
            return true;
    return false;
}

void VideoStream::Run() {
    VideoDecoder decoder;
    std::string error;
    const bool opened = decoder.Open(std::move(m_bytes), error);
    {
        std::lock_guard lock(m_mutex);
        if (opened) {
            for (Frame& f : m_ring)
                f.pixels.resize(decoder.FrameBytes());
            // The ring has its full size before the state says Playing, and the buffers are not
            // resized later, so pointers to their pixels stay valid for the stream's life.
            m_state = VideoStreamState::Playing;
        } else {
            m_state = VideoStreamState::Failed;
            m_error = error;
        }
    }
    m_changed.notify_all();
    std::uint64_t number = 0;
    while (opened) {
        int slot = -1;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || HasFree(); });
            if (m_stop)
                return;
            for (int i = 0; i < kRingFrames && slot < 0; ++i)
                if (m_ring[i].state == Slot::Free)
                    slot = i;
            // Marking the slot Decoding lets the lock go during the slow decode, since TakeDue
            // passes over such slots.
            m_ring[slot].state = Slot::Decoding;
        }
        // The slot is this thread's alone while it decodes: the owner only reads Ready and Shown.
        Frame& f = m_ring[slot];
        double seconds = 0;
        const bool ok = decoder.Next(f.pixels.data(), seconds, error);
        {
            std::lock_guard lock(m_mutex);
            if (!ok) {
                f.state = Slot::Free;
                m_state = VideoStreamState::Failed;
                m_error = error;
            } else {
                f.frame = {f.pixels.data(), decoder.Width(), decoder.Height(), seconds, ++number};
                f.state = Slot::Ready;
            }
        }
        m_changed.notify_all();
        if (!ok)
            return;
    }
}

// Example: frame 3 is shown, 4, 5 and 6 are ready at 0.04, 0.08 and 0.12 s, and 0.10 s is asked
// for. Frame 5 becomes the shown one, 3 and 4 go free, and 6 makes the result true. With nothing
// newly due, the shown frame stays.
bool VideoStream::TakeDue(double seconds) {
    int best = -1;
    bool later = false;
    for (int i = 0; i < kRingFrames; ++i) {
        const Frame& f = m_ring[i];
        if (f.state != Slot::Ready)
            continue;
        if (f.frame.seconds > seconds)
            later = true;
        else if (best < 0 || f.frame.number > m_ring[best].frame.number)
            best = i;
    }
    if (best >= 0) {
        // Everything older than the new frame, the one on show included, goes back to the decoder.
        for (Frame& f : m_ring)
            if ((f.state == Slot::Ready && f.frame.number < m_ring[best].frame.number) ||
                f.state == Slot::Shown)
                f.state = Slot::Free;
        m_ring[best].state = Slot::Shown;
        m_shown = best;
    }
    return later;
}

const VideoFrame* VideoStream::Acquire(double seconds) {
    bool freed = false;
    const VideoFrame* shown = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (m_state == VideoStreamState::Failed)
            return nullptr;
        const int before = m_shown;
        TakeDue(seconds);
        // The shown slot is never Ready, so a newly taken frame has another index; an equal index
        // means no slot was freed.
        freed = m_shown != before;
        shown = m_shown >= 0 ? &m_ring[m_shown].frame : nullptr;
    }
    if (freed)
        m_changed.notify_all();
    return shown;
}

const VideoFrame* VideoStream::AcquireWhenDecoded(double seconds, std::chrono::milliseconds limit) {
    // A fixed deadline, so repeated wake-ups do not extend the wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_state == VideoStreamState::Failed)
            return nullptr;
        if (m_state == VideoStreamState::Playing && TakeDue(seconds))
            break;
        // Taking a frame may have freed slots for the decoder to go on.
        m_changed.notify_all();
        if (m_changed.wait_until(lock, until) == std::cv_status::timeout) {
            if (m_state == VideoStreamState::Playing)
                TakeDue(seconds);
            break;
        }
    }
    const VideoFrame* shown = m_shown >= 0 ? &m_ring[m_shown].frame : nullptr;
    lock.unlock();
    m_changed.notify_all();
    return shown;
}

} // namespace engine
