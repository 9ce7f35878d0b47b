#pragma once
// Finding the content folder, loading the configuration and reporting broken content before the
// game starts.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/config/ConfigWatcher.h"

namespace app {

struct Options;

// The content folder: --content DIR, else a "content" folder beside the executable (a copied or
// unpacked game), else ../share/bouncetrack from the executable (an install), else, in development
// builds only, the source tree's content folder.
std::filesystem::path ResolveContentDir(const Options& options, const char* argv0);

// Loads and registers the configuration. On broken or missing files prints what and where and
// returns the exit code (3); nothing else has started then.
std::optional<int> LoadContent(const std::filesystem::path& contentDir);

// Prints the faults LoadGameContent returned, one indented line each, and returns the exit code (3);
// nothing when there are none.
std::optional<int> ContentFault(const std::vector<std::string>& faults);

// With --watch-content, a watcher that reloads the configuration when its files change.
std::unique_ptr<CorvaneSDKSlim::ConfigWatcher> MakeWatcher(const Options& options,
                                                           const std::filesystem::path& contentDir);

} // namespace app
