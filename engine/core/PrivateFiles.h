#pragma once
// Folders and files of the player's own (the save, its lock, the log, QA reports): folders are made
// 0700 and files 0600 whatever the umask, and a name that is a symbolic link is never followed, so
// a link planted in the data folder cannot make the game create or write a file somewhere else.
#include <filesystem>
#include <system_error>

namespace engine {

// Creates `dir` and its missing parents, each 0700. A folder that is there already is left as it
// is; a link to a folder counts as one (the player may keep the save on another disk).
bool CreatePrivateDirectories(const std::filesystem::path& dir, std::error_code& ec);

// ::open with O_NOFOLLOW and O_CLOEXEC added; a file it creates is 0600. Returns the descriptor, or
// -1 with errno set (ELOOP for a link).
int OpenPrivateFile(const std::filesystem::path& file, int flags);

// Makes `file` as OpenPrivateFile does (0600, never through a link) when it is not there, for a file
// another library opens by name (SQLite). Link: it is a symbolic link, left alone; Failed: it could
// not be made or opened (the library's own open then tells why).
enum class PrivateFile { Ready, Link, Failed };
PrivateFile TouchPrivateFile(const std::filesystem::path& file);

// What a file of this type is, for messages: "a FIFO", "a device", "a folder", ...
const char* FileKindName(std::filesystem::file_type type);

} // namespace engine
