#pragma once
// `bouncetrack remote`: the remote configuration values of a save. `list` prints every value with
// its type, where it comes from (its default or the store) and its current value; `fetch` asks the
// configured service once, now, writes what it returns and prints what changed.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct RemoteArgs {
    std::string action; // "list" or "fetch"; empty: not asked for
};

void AddRemoteCommand(CLI::App& cli, RemoteArgs& args);

// Exit codes: 0 done; 1 the store cannot be used or the fetch failed (the reason is printed);
// 3 broken configuration (fetch).
int RunRemoteCommand(const RemoteArgs& args, const std::filesystem::path& dataDir,
                     const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

} // namespace app
