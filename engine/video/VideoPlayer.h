#pragma once
// Plays a video on the RawImage of its object: the frames are decoded ahead on a worker thread
// (VideoStream) and shown by their own timestamps on the real clock (virtual seconds on the
// virtual clock), looping, whatever the game's time scale. Each frame the player only hands the
// newest due frame to its texture; the renderer uploads it. Nothing is allocated per frame.
//
// A video that cannot be played (unreadable, cut short, not a decodable MP4) is logged once with
// its source name; the player then shows nothing and stays stopped until it gets a new source.
//
// On the virtual clock the player waits for the decoder to reach the frame that is due (and
// Prepare waits for the video to open), so the same run shows the same frames on any machine.
//
// Where nothing draws the world (VideoDrawing says so: a headless run) a player decodes nothing:
// a source with bytes counts as prepared and plays with an empty picture. No one would see the
// frames, and FFmpeg would cost the run its allocations, a core's time at game pace, and the
// 20 to 40 ms of loading its libraries into a start that takes 25 ms without them. The price: a
// broken video is found only where it is drawn; a headless run plays it as a good one.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/TextureImage.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/video/VideoStream.h"

namespace engine {

// Whether anything draws the videos of its world. Without the system they are taken to be drawn.
class VideoDrawing final : public WorldSystem {
public:
    explicit VideoDrawing(bool drawn) : m_drawn(drawn) {}
    bool Drawn() const { return m_drawn; }

private:
    bool m_drawn;
};

class VideoPlayer : public Component {
    BT_COMPONENT(VideoPlayer)
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // The video to play next, and the name errors give for it (a content path, an address). Stops
    // what was playing.
    void Source(VideoBytes bytes, std::string name);
    const std::string& SourceName() const { return m_sourceName; }
    bool HasSource() const { return m_bytes != nullptr; }
    // A clip of the content folder (VideoClips) by its path; false (and logged) when there is none.
    bool Clip(const std::string& path);

    // Starts opening and decoding ahead; Play shows the frames.
    void Prepare();
    bool IsPrepared();
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // The source could not be played (and was logged).
    bool IsFailed() const { return m_failed; }

    // What the RawImage on this object shows; empty until the first frame.
    const std::shared_ptr<TextureImage>& Texture() const { return m_texture; }
    // The frame on show: its number (0 before the first) and time.
    std::uint64_t FrameNumber() const { return m_frameNumber; }
    double FrameSeconds() const { return m_frameSeconds; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Virtual() const;
    bool Drawn() const;
    double Now() const;
    void Fail(const std::string& why);

    VideoBytes m_bytes;
    std::string m_sourceName;
    std::unique_ptr<VideoStream> m_stream;
    std::shared_ptr<TextureImage> m_texture;
    bool m_playing = false;
    // Prepared in a world nothing draws: no stream, nothing decoded.
    bool m_unseen = false;
    bool m_failed = false;
    double m_startedAt = 0;
    std::uint64_t m_frameNumber = 0;
    double m_frameSeconds = 0;
};

} // namespace engine
