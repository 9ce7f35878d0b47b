#pragma once
// Finding the content folder and loading the configuration before the game starts.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/core/ConfigWatcher.h"

namespace app {

struct Options;

// The content folder: --content DIR, else a "content" folder beside the executable (installs), else
// the source tree's content folder (builds).
std::filesystem::path ResolveContentDir(const Options& options, const char* argv0);

// Loads and registers the configuration. On broken or missing files prints what and where and
// returns the exit code (3); nothing else has started then.
std::optional<int> LoadContent(const std::filesystem::path& contentDir);

// With --watch-content, a watcher that reloads the configuration when its files change.
std::unique_ptr<CorvaneSDKSlim::ConfigWatcher> MakeWatcher(const Options& options,
                                                           const std::filesystem::path& contentDir);

} // namespace app
