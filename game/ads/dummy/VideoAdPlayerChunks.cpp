/*
 * Plays a video ad whose base64 text is built into the program, and offers two development helpers
 * for the data folder. Start sends the text through the shared file route and Update starts
 * playback once preparation is done; the helpers only read the component's fields and can run
 * independently of playback.
 */
#include "game/ads/dummy/VideoAdPlayerChunks.h"

#include <fstream>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/dummy/VideoAdPlay.h"

// The text is copied into a field, so a value set between construction and Start is what gets
// played.
VideoAdPlayerChunks::VideoAdPlayerChunks() : base64video(EmbeddedVideoAdBase64()) {}

void VideoAdPlayerChunks::Start() {
    if (!VideoPlayer)
        VideoPlayer = gameObject().GetComponentInChildren<engine::VideoPlayer>(true);
    CorvaneSDKSlim::GiveBase64VideoThroughFile(VideoPlayer.Get(), base64video, "embedded video ad",
                                               CorvaneSDKSlim::PersistentDataFolder(m_DataFolder),
                                               k_FileName);
}

// Unlike PlayWhenPrepared, this activates no child object before playing.
void VideoAdPlayerChunks::Update() {
    engine::VideoPlayer* player = VideoPlayer.Get();
    if (player && !player->IsPlaying() && !player->IsFailed() && player->IsPrepared())
        player->Play();
}

std::string VideoAdPlayerChunks::OpenPersistentPath() const {
    const std::filesystem::path folder = CorvaneSDKSlim::PersistentDataFolder(m_DataFolder);
    if (folder.empty()) {
        engine::log::Info("the save is kept in memory: there is no data folder to open");
        return {};
    }
    const std::string url = "file://" + folder.string();
    engine::log::Info("data folder: {}", url);
    return url;
}

int VideoAdPlayerChunks::CreateBase64Chunks() const {
    const std::filesystem::path folder = CorvaneSDKSlim::PersistentDataFolder(m_DataFolder);
    if (folder.empty() || base64video.size() < k_ChunkCharacters)
        return 0;
    const std::string_view text = base64video;
    int written = 0;
    // With 25000 characters the pieces start at 0, 10176 and 20352, the last holding 4648, so
    // three files are written. With 60000 the cap ends the loop after five files, or 50880
    // characters.
    for (std::size_t at = 0; at < text.size() && written < k_MaxChunks; at += k_ChunkCharacters) {
        const std::filesystem::path file = folder / ("part_" + std::to_string(written) + ".txt");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        const std::string_view piece = text.substr(at, k_ChunkCharacters);
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        if (!out) {
            engine::log::Error("video ad: cannot write '{}'", file.string());
            // Stopping at the first failure keeps the count equal to the number of complete
            // pieces, numbered from 0 without gaps.
            break;
        }
        ++written;
    }
    return written;
}
