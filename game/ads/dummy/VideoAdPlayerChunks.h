#pragma once
// A video ad carried inside the program as base64 text (the creative of content/video, built in):
// decoded at the first frame, written to "videoad.mp4" in the persistent data folder and played
// from that file as soon as it is ready (from memory while the save has no folder).
#include <filesystem>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class VideoPlayer;
}

class VideoAdPlayerChunks : public engine::Component {
    BT_COMPONENT(VideoAdPlayerChunks)
public:
    VideoAdPlayerChunks();

    // The first video player on or under this object unless set.
    static constexpr const char* k_FileName = "videoad.mp4";
    // One piece of the text per file.
    static constexpr std::size_t k_ChunkCharacters = 10176;
    static constexpr int k_MaxChunks = 5;

    engine::Ref<engine::VideoPlayer> VideoPlayer;
    std::string base64video;
    // The data folder written to; empty: the save's folder.
    std::filesystem::path m_DataFolder;

    void Start() override;
    void Update() override;

    // Development tools. The data folder's address ("file://" and its path; empty without one),
    // written to the log.
    std::string OpenPersistentPath() const;
    // Writes the first pieces of the text, k_ChunkCharacters each (the last may be shorter), to
    // "part_0.txt", "part_1.txt", ... in the data folder: nothing for a text shorter than one
    // piece, at most k_MaxChunks. Returns how many it wrote.
    int CreateBase64Chunks() const;
};

// The built-in creative's base64 text.
std::string_view EmbeddedVideoAdBase64();
