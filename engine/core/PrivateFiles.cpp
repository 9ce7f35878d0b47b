/*
 * Creates folders and files with owner-only permissions, reporting failure through an error code
 * or errno. TouchPrivateFile goes through OpenPrivateFile, so both refuse a link as the last part
 * of the path.
 */
#include "engine/core/PrivateFiles.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

bool CreatePrivateDirectories(const fs::path& dir, std::error_code& ec) {
    ec.clear();
    // The missing folders, innermost first.
    std::vector<fs::path> missing;
    // With only a present, a/b/c collects a/b/c, then a/b; the reverse walk below makes a/b first,
    // as mkdir needs the parent to exist.
    for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
        if (fs::exists(p, ec))
            break;
        if (ec)
            return false;
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may make the folder after the check above;
        // is_directory below still rejects a name that is no folder.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            ec.assign(errno, std::generic_category());
            return false;
        }
    }
    if (!fs::is_directory(dir, ec)) {
        if (!ec)
            ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

int OpenPrivateFile(const fs::path& file, int flags) {
    return ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
}

PrivateFile TouchPrivateFile(const fs::path& file) {
    // Without O_TRUNC, a file that already exists keeps its contents.
    const int fd = OpenPrivateFile(file, O_RDWR | O_CREAT);
    if (fd < 0)
        return errno == ELOOP ? PrivateFile::Link : PrivateFile::Failed;
    ::close(fd);
    return PrivateFile::Ready;
}

const char* FileKindName(fs::file_type type) {
    switch (type) {
    case fs::file_type::regular:
        return "a file";
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::symlink:
        return "a symbolic link";
    case fs::file_type::fifo:
        return "a FIFO";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::character:
    case fs::file_type::block:
        return "a device";
    default:
        return "not a regular file";
    }
}

} // namespace engine
