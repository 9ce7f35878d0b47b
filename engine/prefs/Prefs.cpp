#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {
namespace {

PrefsStore* g_store = nullptr;

// Made on first use and kept until exit; values set here are not carried over to a store installed
// later.
PrefsStore& StandIn() {
    static const std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
    return *store;
}

std::filesystem::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // An empty value fails this test too, as its first character is the terminator.
    if (!value || value[0] != '/')
        return {};
    return value;
}

} // namespace

PrefsStore::OpenResult PrefsStore::Open(const std::filesystem::path& dataDir) {
    return SqlitePrefsStore::Open(dataDir, SqlitePrefsStore::Options::FromEnvironment());
}

PrefsStore::OpenResult PrefsStore::OpenToLook(const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An empty path becomes none, not not_found, so it goes on to Open, which reports the missing
    // folder.
    const fs::file_type folder = dataDir.empty() ? fs::file_type::none : fs::status(dataDir, ec).type();
    // symlink_status does not follow the link, so a dangling one counts as a save and Open reports
    // it.
    const bool nothing =
        folder == fs::file_type::not_found ||
        (folder == fs::file_type::directory &&
         fs::symlink_status(dataDir / SqlitePrefsStore::kFileName, ec).type() == fs::file_type::not_found);
    if (!nothing)
        return Open(dataDir);
    OpenResult result;
    result.store = OpenInMemory();
    return result;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    return SqlitePrefsStore::OpenInMemory();
}

PrefsWriteGroup::PrefsWriteGroup() : PrefsWriteGroup(Prefs::Store()) {}

void Prefs::Use(PrefsStore* store) {
    g_store = store;
}

PrefsStore& Prefs::Store() {
    return g_store ? *g_store : StandIn();
}

namespace {

// $`variable`/bouncetrack, else ~/`underHome`/bouncetrack. XDG says a relative value is invalid and
// must be ignored.
std::filesystem::path XdgDir(const char* variable, const char* underHome) {
    if (auto xdg = AbsoluteEnv(variable); !xdg.empty())
        return xdg / "bouncetrack";
    auto home = AbsoluteEnv("HOME");
    if (home.empty()) {
        // Without a usable HOME, the password database supplies the home folder.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
            home = pw->pw_dir;
    }
    if (home.empty())
        return {};
    return home / ".local" / underHome / "bouncetrack";
}

} // namespace

std::filesystem::path DefaultDataDir() {
    return XdgDir("XDG_DATA_HOME", "share");
}

std::filesystem::path DefaultStateDir() {
    return XdgDir("XDG_STATE_HOME", "state");
}

} // namespace engine
