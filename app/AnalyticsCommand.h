#pragma once
// `bouncetrack analytics`: the analytics outbox of a save. `list` prints the queued events (of one
// service with --service), oldest first, and the outbox's counters; `flush` sends the queued
// GameAnalytics events to the configured collector now and prints what it answered.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct AnalyticsArgs {
    std::string action; // "list" or "flush"; empty: not asked for
    std::string service;
};

void AddAnalyticsCommand(CLI::App& cli, AnalyticsArgs& args);

// Exit codes: 0 done (flush: nothing left that can be sent); 1 the outbox cannot be used, or the
// collector could not take everything (the reason is printed); 2 an unknown service; 3 broken or
// missing collector settings (flush).
int RunAnalyticsCommand(const AnalyticsArgs& args, const std::filesystem::path& dataDir,
                        const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

} // namespace app
