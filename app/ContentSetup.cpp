/*
 * Chooses the content folder, loads its configuration and turns faults into an exit code.
 * ResolveContentDir only picks a path; LoadContent then checks that it exists and registers what
 * it read. In the functions returning an optional int, an empty result means carry on and a value
 * means stop with that code.
 */
#include "app/ContentSetup.h"

#include <cstdio>
#include <system_error>

#include "app/Options.h"
#include "game/config/ConfigLoader.h"

namespace app {

namespace fs = std::filesystem;

fs::path ResolveContentDir(const Options& options, const char* argv0) {
    // A named folder is returned unchecked, with no fallback, so a wrong name is reported by
    // LoadContent instead of being replaced by another folder.
    if (!options.contentDir.empty())
        return fs::path(options.contentDir);
    std::error_code ec;
    // The link gives the executable's real path whatever the working directory or the way it was
    // started; argv0 is used only when the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = fs::absolute(argv0, ec);
    // A copied or unpacked game keeps its content beside it; an installed one under share/.
    const fs::path beside = exe.parent_path() / "content";
    // For /opt/bt/bin/bouncetrack this is /opt/bt/share/bouncetrack, while `beside` is
    // /opt/bt/bin/content.
    const fs::path installed = (exe.parent_path().parent_path() / "share" / "bouncetrack").lexically_normal();
    // Requiring a config subfolder keeps an unrelated folder called "content" from being picked.
    for (const fs::path& dir : {beside, installed})
        if (fs::is_directory(dir / "config", ec))
            return dir;
#ifdef BT_SOURCE_CONTENT_DIR
    // Only a development build knows where it was built from.
    return fs::path(BT_SOURCE_CONTENT_DIR);
#else
    return installed;
#endif
}

std::optional<int> LoadContent(const fs::path& contentDir) {
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) {
        std::fprintf(stderr, "bouncetrack: content folder %s does not exist\n", contentDir.string().c_str());
        return 3;
    }
    const CorvaneSDKSlim::LoadedConfiguration loaded = CorvaneSDKSlim::LoadConfiguration(contentDir);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "bouncetrack: the configuration in %s is broken, the game does not start:\n%s",
                     contentDir.string().c_str(), loaded.Describe().c_str());
        return 3;
    }
    // Reached only when loading succeeded, so a broken configuration is not registered.
    CorvaneSDKSlim::RegisterConfiguration(loaded);
    return std::nullopt;
}

std::optional<int> ContentFault(const std::vector<std::string>& faults) {
    if (faults.empty())
        return std::nullopt;
    std::string what;
    for (const std::string& fault : faults)
        what += "  " + fault + "\n";
    std::fprintf(stderr, "bouncetrack: broken content, the game does not start:\n%s", what.c_str());
    return 3;
}

std::unique_ptr<CorvaneSDKSlim::ConfigWatcher> MakeWatcher(const Options& options,
                                                           const fs::path& contentDir) {
    if (!options.watchContent)
        return nullptr;
    // Copied so that the callback, which lives as long as the watcher, does not refer back to
    // `options`.
    const bool quiet = options.quiet;
    return std::make_unique<CorvaneSDKSlim::ConfigWatcher>(contentDir, [quiet](const std::string& message) {
        // The engine's logger is off for the whole run; this is the developer's own channel.
        const bool isError = message.rfind("configuration reloaded", 0) != 0;
        // Any message that does not begin with "configuration reloaded" counts as an error and is
        // printed even in a quiet run.
        if (isError || !quiet)
            std::fprintf(stderr, "bouncetrack: %s\n", message.c_str());
    });
}

} // namespace app
