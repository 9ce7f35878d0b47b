/*
 * Ties an exclusive flock to one descriptor, which Acquire opens, a move hands on and the
 * destructor closes. The lock belongs to that opening of the file, so a second Acquire on the
 * folder fails even within the same process.
 */
#include "engine/prefs/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/PrivateFiles.h"

namespace engine {

std::optional<DataDirLock> DataDirLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
    const auto lockPath = dataDir / kFileName;
    // Never through a link: one planted here would have us create its target anywhere.
    const int fd = OpenPrivateFile(lockPath, O_RDWR | O_CREAT);
    if (fd < 0) {
        // Copied at once, since building the message may change errno.
        const int err = errno;
        error =
            "cannot create the lock file " + lockPath.string() + ": " +
            (err == ELOOP ? std::string("it is a symbolic link, which is not followed") : std::strerror(err));
        return std::nullopt;
    }
    int rc = 0;
    do {
        // LOCK_NB makes a held lock fail with EWOULDBLOCK instead of waiting; only a call
        // interrupted by a signal is repeated.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            error = "the save in " + dataDir.string() +
                    " is in use by another running bouncetrack; close that one first (or use --data-dir)";
        else
            error = "cannot lock " + lockPath.string() + ": " + std::strerror(err);
        return std::nullopt;
    }
    return DataDirLock(fd);
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        // The -1 left in the source keeps its destructor from closing the descriptor now held
        // here.
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    // Closing the only descriptor of the open file releases the flock.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace engine
