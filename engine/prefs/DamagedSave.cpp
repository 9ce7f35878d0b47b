/*
 * Renames a database file and its side files, one after another, to a timestamped name that is
 * still free. The target is settled before the first rename, and a name counts as free only when
 * none of its side files exist either, because rename would silently replace them.
 */
#include "engine/prefs/DamagedSave.h"

#include <array>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The empty suffix stands for the database file itself and comes first, so it is moved before its
// companions.
constexpr std::array<std::string_view, 4> kCompanions = {"", "-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

// symlink_status looks at the link and not at its target, so a dangling link still counts as
// present and its name is not reused.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool AnyExists(const fs::path& file) {
    for (auto suffix : kCompanions)
        if (Exists(WithSuffix(file, suffix)))
            return true;
    return false;
}

std::string Stamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

std::optional<fs::path> MoveDamagedAside(const fs::path& file, std::time_t now, std::string& error) {
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    const std::string stamp = Stamp(now);
    fs::path target;
    // Two rescues within one second share a stamp: the first gets "-damaged-STAMP", the next
    // "-damaged-STAMP-2".
    for (int n = 1;; ++n) {
        const std::string tag = n == 1 ? stamp : fmt::format("{}-{}", stamp, n);
        target = file.parent_path() / (stem + "-damaged-" + tag + extension);
        if (!AnyExists(target))
            break;
    }
    for (auto suffix : kCompanions) {
        const fs::path from = WithSuffix(file, suffix);
        // A companion is often absent, which is no error.
        if (!Exists(from))
            continue;
        const fs::path to = WithSuffix(target, suffix);
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            error =
                "cannot move the damaged save " + from.string() + " to " + to.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

} // namespace engine
