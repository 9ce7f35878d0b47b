#pragma once
// Moving a damaged save out of the way. The file and its SQLite companions (-wal, -shm, -journal)
// are renamed together under one timestamped name, so the set still opens as one database for
// anyone who wants to rescue it; nothing is ever deleted.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames `file` ("prefs.db") and its companions to "prefs-damaged-YYYYMMDD-HHMMSS.db" (local
// time of `now`; "-2", "-3"... when that name is taken). Returns the new path of the file, or
// nothing with `error` set (naming both paths) when a rename fails.
std::optional<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file, std::time_t now,
                                                      std::string& error);

} // namespace engine
