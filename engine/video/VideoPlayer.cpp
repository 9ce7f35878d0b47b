/*
 * Connects a decoded video stream to the texture that a RawImage on the same object shows. Source
 * or Clip sets the bytes, Prepare creates the stream, Play notes the start time, and each Update
 * asks the stream for the frame due at the time since then. The texture points into the stream's
 * ring, so it is cleared wherever the stream is dropped.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClips.h"

namespace engine {
namespace {

// How long a virtual-clock run waits for the decoder; a stall this long means a broken machine,
// and the run goes on with what it has rather than hang.
constexpr std::chrono::milliseconds kVirtualWait{2000};

} // namespace

VideoPlayer::VideoPlayer() : m_texture(std::make_shared<TextureImage>()) {}
// The image beside it may outlive the player: it must not keep pointing into the freed ring.
VideoPlayer::~VideoPlayer() {
    m_texture->Clear();
}

void VideoPlayer::Awake() {
    if (auto* image = gameObject().GetComponent<RawImage>())
        image->Texture(m_texture);
}

// Clears the failed flag, the only way to let Prepare try again after a fault.
void VideoPlayer::Source(VideoBytes bytes, std::string name) {
    Stop();
    m_bytes = std::move(bytes);
    m_sourceName = std::move(name);
    m_failed = false;
}

bool VideoPlayer::Clip(const std::string& path) {
    VideoBytes bytes = VideoClips::Find(path);
    if (!bytes) {
        // Sets the name before Fail logs it, and must come first because Source clears the flag
        // that Fail sets.
        Source(nullptr, path);
        Fail("no such clip in the content's video folder");
        return false;
    }
    Source(std::move(bytes), path);
    return true;
}

bool VideoPlayer::Drawn() const {
    const auto* drawing = GetWorld().GetSystem<VideoDrawing>();
    return !drawing || drawing->Drawn();
}

bool VideoPlayer::Virtual() const {
    return GetWorld().Time().Mode() == ClockMode::Virtual;
}

double VideoPlayer::Now() const {
    const Clock& clock = GetWorld().Time();
    return Virtual() ? clock.UnscaledTimeAsDouble() : clock.RealtimeSinceStartup();
}

void VideoPlayer::Fail(const std::string& why) {
    log::Error("video '{}': {}", m_sourceName, why);
    m_failed = true;
    m_playing = false;
    m_stream.reset();
    m_texture->Clear();
}

void VideoPlayer::Prepare() {
    if (m_stream || m_unseen || m_failed)
        return;
    // Checked before Drawn, so a missing source is reported even where nothing is drawn.
    if (!m_bytes) {
        Fail("no video to play");
        return;
    }
    if (!Drawn()) {
        m_unseen = true;
        return;
    }
    m_stream = std::make_unique<VideoStream>(m_bytes);
}

bool VideoPlayer::IsPrepared() {
    if (m_unseen)
        return true;
    if (!m_stream)
        return false;
    const VideoStreamState state = Virtual() ? m_stream->WaitOpened(kVirtualWait) : m_stream->State();
    if (state == VideoStreamState::Failed) {
        Fail(m_stream->Error());
        return false;
    }
    return state == VideoStreamState::Playing;
}

void VideoPlayer::Play() {
    Prepare();
    if ((!m_stream && !m_unseen) || m_playing)
        return;
    m_playing = true;
    // Time runs from Play, not from the first picture, so a video still opening for 0.3 s starts
    // with a frame due around 0.3 s.
    m_startedAt = Now();
}

// Keeps the source and the failed flag; a later Play opens the same bytes again from the start.
void VideoPlayer::Stop() {
    m_playing = false;
    m_unseen = false;
    m_stream.reset();
    m_texture->Clear();
    m_frameNumber = 0;
    m_frameSeconds = 0;
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Update() {
    if (!m_stream || !m_playing)
        return;
    const double t = Now() - m_startedAt;
    const VideoFrame* frame =
        Virtual() ? m_stream->AcquireWhenDecoded(t, kVirtualWait) : m_stream->Acquire(t);
    // No frame is normal while the video opens; only a failed stream ends playback.
    if (!frame) {
        if (m_stream->State() == VideoStreamState::Failed)
            Fail(m_stream->Error());
        return;
    }
    // Frame numbers start at 1, so the 0 left by Stop makes the first frame count as new.
    if (frame->number != m_frameNumber) {
        m_texture->Set(frame->rgba, frame->width, frame->height);
        m_frameNumber = frame->number;
        m_frameSeconds = frame->seconds;
    }
}

} // namespace engine
