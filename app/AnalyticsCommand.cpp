/*
 * Declares the analytics subcommands and runs the chosen one against the outbox in the data
 * folder. Parsing only stores the action and service in AnalyticsArgs; RunAnalyticsCommand acts on
 * them later, checking the service name, the collector settings, the outbox file and the folder
 * lock in that order before it opens the outbox. Once the settings are read, a filled endpoint is
 * what tells a flush from a listing. Results go to `out` and refusals to `err`, though LoadContent
 * prints its own faults straight to stderr.
 */
#include "app/AnalyticsCommand.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <optional>
#include <ostream>
#include <variant>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/ContentSetup.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirLock.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/analytics/GameAnalyticsClient.h"
#include "game/analytics/GameAnalyticsUploader.h"
#include "game/analytics/OutboxClients.h"
#include "game/config/GameSettings.h"

namespace app {
namespace {

using CorvaneSDKSlim::AnalyticsOutbox;

// Process exit codes. kAnalyticsSettings has the same value LoadContent returns, so a
// configuration that does not load and unusable collector settings look alike to a calling script.
constexpr int kAnalyticsFailed = 1;
constexpr int kUnknownService = 2;
constexpr int kAnalyticsSettings = 3;
constexpr int kAnalyticsDisabled = 4;
constexpr int kAnalyticsBusy = 5;
// One list serves the --service check, its error message and the rejected counters, so a service
// added here shows up in all three.
constexpr std::array kAnalyticsServices{
    CorvaneSDKSlim::GameAnalyticsClient::kService, CorvaneSDKSlim::OutboxAppMetricaClient::kService,
    CorvaneSDKSlim::OutboxAppsFlyerClient::kService, CorvaneSDKSlim::OutboxFacebookClient::kService};

// Whole seconds only: the division drops the milliseconds, so 1500 prints as 1970-01-01 00:00:01.
// gmtime_r fills the local tm instead of the static one gmtime shares between callers.
std::string UtcTimeOf(std::int64_t unixMs) {
    const std::time_t t = static_cast<std::time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

void PrintCounters(const AnalyticsOutbox& outbox, std::ostream& out) {
    out << fmt::format("dropped over a cap ({} for GameAnalytics, {} for each service without a desktop "
                       "client): {}\n",
                       outbox.Cap(), CorvaneSDKSlim::kNoClientCap,
                       outbox.Counter(AnalyticsOutbox::kDroppedOverCap));
    // A zero counter is skipped, so a line appears only for a service with rejections; the dropped
    // count above is printed even at zero.
    for (const char* service : kAnalyticsServices)
        if (const auto rejected = outbox.Counter(AnalyticsOutbox::RejectedCounter(service)))
            out << fmt::format("rejected by the {} collector: {}\n", service, rejected);
}

int ListOutbox(const AnalyticsOutbox& outbox, const std::string& service, std::ostream& out) {
    // The size of the whole outbox is the limit, which is enough for the events of any one
    // service, so a filtered listing is not cut short.
    const auto events = outbox.Oldest(service, outbox.Count());
    for (const auto& e : events)
        out << fmt::format("{}  {}  {}  {}  {}\n", e.seq, UtcTimeOf(e.createdMs), e.service, e.id, e.body);
    out << fmt::format("{} event(s) queued{}\n", events.size(), service.empty() ? "" : " for " + service);
    PrintCounters(outbox, out);
    return 0;
}

// The collector of the content's settings, or the exit code of what is wrong with them.
std::variant<CorvaneSDKSlim::GameAnalyticsEndpoint, int> Collector(const std::filesystem::path& contentDir,
                                                                   std::ostream& err) {
    // Loading also registers the configuration, so it has to come before GameSettings::Instance()
    // is asked for. On failure the reason is already on stderr and only the code is passed on.
    if (auto code = LoadContent(contentDir))
        return *code;
    const std::string where = (contentDir / "config" / "GameSettings.json").string();
    const auto* settings = CorvaneSDKSlim::GameSettings::Instance();
    if (!settings) {
        err << "bouncetrack analytics flush: no game settings (in " << where << ")\n";
        return kAnalyticsSettings;
    }
    const auto& a = settings->Analytics;
    CorvaneSDKSlim::GameAnalyticsEndpoint endpoint{a.GameAnalyticsUrl, a.GameAnalyticsGameKey,
                                                   a.GameAnalyticsSecretKey};
    // Tested before Problem(), so settings without a game key get a message that names the key to
    // fill in.
    if (!endpoint.IsConfigured()) {
        err << "bouncetrack analytics flush: no collector: Analytics/GameAnalyticsGameKey is empty (in "
            << where << ")\n";
        return kAnalyticsSettings;
    }
    if (const std::string problem = endpoint.Problem(); !problem.empty()) {
        err << "bouncetrack analytics flush: Analytics: " << problem << " (in " << where << ")\n";
        return kAnalyticsSettings;
    }
    return endpoint;
}

int FlushOutbox(AnalyticsOutbox& outbox, const CorvaneSDKSlim::GameAnalyticsEndpoint& endpoint,
                std::ostream& out, std::ostream& err) {
    // Sends within this call and reports from the finished result; the caller holds the data
    // folder lock throughout.
    CorvaneSDKSlim::GameAnalyticsUploader uploader(endpoint, outbox, {});
    const CorvaneSDKSlim::UploadReport report = uploader.SendNow();
    for (const std::string& line : report.lines)
        out << line << "\n";
    // Counted after sending, and for GameAnalytics only: queued events of the other services do
    // not show in this number.
    const std::size_t left = outbox.Count(CorvaneSDKSlim::GameAnalyticsClient::kService);
    out << fmt::format("accepted {}, rejected {}, left in the outbox {}\n", report.accepted, report.rejected,
                       left);
    // Comes before the retry test, so a disabled game returns its own code whatever retryLater
    // says.
    if (report.disabled) {
        err << fmt::format("bouncetrack analytics flush: the collector has this game disabled (its init "
                           "answered \"enabled\": false); nothing was sent, {} event(s) stay queued\n",
                           left);
        return kAnalyticsDisabled;
    }
    // The wait is only printed; the command itself does not sleep or try again.
    if (report.retryLater && report.retryAfter)
        out << fmt::format("the collector asked to wait {} s before the next try\n",
                           report.retryAfter->count());
    // Rejected events alone do not fail the command: 3 accepted and 2 rejected with retryLater
    // false still returns 0.
    return report.retryLater ? kAnalyticsFailed : 0;
}

} // namespace

// The option and both callbacks keep a reference to `args`, so it must outlive the parsing of
// `cli`.
void AddAnalyticsCommand(CLI::App& cli, AnalyticsArgs& args) {
    auto* analytics =
        cli.add_subcommand("analytics", "Show or send the queued analytics events (in --data-dir)");
    analytics->require_subcommand(1);
    // Options a subcommand does not know are handed to its parent. Both levels need this for an
    // option of the main program, such as --data-dir, to be accepted after `list` or `flush`.
    analytics->fallthrough();
    auto* list =
        analytics->add_subcommand("list", "Print the queued events, oldest first, and the outbox counters");
    list->fallthrough();
    list->add_option("--service", args.service, "Only the events of this service")->type_name("SERVICE");
    list->callback([&args] { args.action = "list"; });
    auto* flush = analytics->add_subcommand(
        "flush",
        "Send the queued GameAnalytics events to the configured collector now and print its answers");
    flush->fallthrough();
    flush->callback([&args] { args.action = "flush"; });
}

int RunAnalyticsCommand(const AnalyticsArgs& args, const std::filesystem::path& dataDir,
                        const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    // The messages this command prints say it all; the game's log lines would only repeat them.
    engine::log::SetEnabled(false);
    engine::log::SilenceConsole(true);
    // An empty service means no filter and skips the check. A misspelt one is refused here, before
    // any file is read, instead of giving an empty listing.
    if (!args.service.empty() && std::find(kAnalyticsServices.begin(), kAnalyticsServices.end(),
                                           std::string_view(args.service)) == kAnalyticsServices.end()) {
        err << "bouncetrack analytics list: unknown service \"" << args.service << "\"; the services are "
            << fmt::format("{}", fmt::join(kAnalyticsServices, ", ")) << "\n";
        return kUnknownService;
    }
    std::optional<CorvaneSDKSlim::GameAnalyticsEndpoint> endpoint;
    // Settings are judged before the outbox is looked for, so a flush with broken settings returns
    // 3 even when nothing is queued.
    if (args.action == "flush") {
        auto collector = Collector(contentDir, err);
        if (const int* code = std::get_if<int>(&collector))
            return *code;
        endpoint = std::get<CorvaneSDKSlim::GameAnalyticsEndpoint>(std::move(collector));
    }
    const std::filesystem::path file = dataDir / AnalyticsOutbox::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // Nothing to show or send, and no reason to make a file for it.
        out << "no analytics outbox in " << dataDir.string() << ": 0 event(s) queued\n";
        return 0;
    }
    std::string error;
    // A game running on this save sends the same events: a flush beside it would send them twice.
    std::optional<engine::DataDirLock> lock;
    // Only a flush takes the lock; a listing can run beside the game. Being declared before
    // `outbox`, the lock is released after the outbox is destroyed.
    if (endpoint) {
        lock = engine::DataDirLock::Acquire(dataDir, error);
        if (!lock) {
            err << "bouncetrack analytics flush: " << error << "; nothing was sent\n";
            return kAnalyticsBusy;
        }
    }
    const auto outbox = AnalyticsOutbox::Open(dataDir, error);
    if (!outbox) {
        err << "bouncetrack analytics: " << error << "\n";
        return kAnalyticsFailed;
    }
    return endpoint ? FlushOutbox(*outbox, *endpoint, out, err) : ListOutbox(*outbox, args.service, out);
}

} // namespace app
