/*
 * Holds video files in memory in one table for the whole process, keyed by path. LoadFolder lists
 * the folder, reads each clip with ReadFile and stores it with Add; Find then hands out shared
 * bytes. Add, Find and Clear take the table's mutex, while the disk reads happen outside it.
 */
#include "engine/video/VideoClips.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct ClipTable {
    std::mutex mutex;
    // The transparent std::less<> lets Find look up a string_view without building a string.
    std::map<std::string, VideoBytes, std::less<>> clips;
};

ClipTable& Clips() {
    // Built on first use, so clips can be added at any point of start-up.
    static ClipTable table;
    return table;
}

} // namespace

void VideoClips::Add(std::string path, VideoBytes bytes) {
    std::lock_guard lock(Clips().mutex);
    // A path added twice keeps the later bytes; whoever holds the earlier ones keeps them alive.
    Clips().clips[std::move(path)] = std::move(bytes);
}

VideoBytes VideoClips::Find(std::string_view path) {
    std::lock_guard lock(Clips().mutex);
    const auto it = Clips().clips.find(path);
    return it != Clips().clips.end() ? it->second : nullptr;
}

void VideoClips::Clear() {
    std::lock_guard lock(Clips().mutex);
    Clips().clips.clear();
}

VideoBytes VideoClips::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened (" + std::strerror(errno) + ")";
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return nullptr;
    }
    return bytes;
}

bool VideoClips::LoadFolder(const std::filesystem::path& contentDir, std::string& error) {
    const std::filesystem::path folder = contentDir / "video";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return true;
    std::vector<std::filesystem::path> files;
    // The extension must match exactly, so "a.MP4" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".mp4")
            files.push_back(entry.path());
    if (ec) {
        error = folder.string() + ": cannot be listed (" + ec.message() + ")";
        return false;
    }
    // Sorted so that the load order, and which bad file is reported first, do not depend on the
    // directory listing.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        VideoBytes bytes = ReadFile(file, error);
        if (!bytes)
            return false;
        // Clips stored before a later file fails stay in the table.
        Add("video/" + file.filename().string(), std::move(bytes));
    }
    return true;
}

} // namespace engine
