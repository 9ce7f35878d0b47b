#pragma once
// `bouncetrack prefs`: the save inspector for players and testers. Lists, reads, writes and deletes
// the keys of the preferences store in a data folder, printing each value with its type.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace CLI {
class App;
}

namespace app {

struct PrefsArgs {
    std::string action; // "list", "get", "set", "delete", "clear"; empty: not asked for
    std::string key;
    std::string value;
    std::optional<engine::PrefsValueType> type; // forced by --int, --float or --string
};

// Adds the `prefs` subcommand and its actions to `cli`; the parsed request lands in `args`.
void AddPrefsCommand(CLI::App& cli, PrefsArgs& args);

// Runs the request on the store in `dataDir`. Exit codes: 0 done, 1 no such key or the store
// cannot be used, 2 a value that is not of the key's type.
int RunPrefsCommand(const PrefsArgs& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);

} // namespace app
