#pragma once
// The video files of the content folder (content/video/*.mp4), read once at start-up and named by
// their path under the content folder, "video/CrossPromo.mp4". Players take the bytes from here,
// so a clip shown many times is read from disk once.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/video/VideoDecoder.h"

namespace engine {

class VideoClips {
public:
    static void Add(std::string path, VideoBytes bytes);
    // Null when no clip has that path.
    static VideoBytes Find(std::string_view path);
    static void Clear();

    // Adds every `contentDir`/video/*.mp4; a missing folder holds none. False with the file and
    // the reason in `error` when one cannot be read.
    static bool LoadFolder(const std::filesystem::path& contentDir, std::string& error);
    // The whole file; null with the reason in `error`.
    static VideoBytes ReadFile(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
