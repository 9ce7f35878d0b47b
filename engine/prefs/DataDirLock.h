#pragma once
// An advisory lock on a data folder, so that two running instances never write one save. The lock
// is an flock on a file in the folder: the kernel drops it when the holder closes it or dies, so a
// killed game never leaves a stale lock behind.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataDirLock {
public:
    // Takes the lock without waiting. On failure returns nothing and says why in `error` (another
    // holder, or a lock file that cannot be made), naming the folder.
    static std::optional<DataDirLock> Acquire(const std::filesystem::path& dataDir, std::string& error);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    static constexpr const char* kFileName = "prefs.lock";

private:
    explicit DataDirLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace engine
