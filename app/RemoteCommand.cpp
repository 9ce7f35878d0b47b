#include "app/RemoteCommand.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/ContentSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/prefs/PrefsStore.h"
#include "game/config/GameSettings.h"
#include "game/remoteconfig/FirebaseRemoteConfig.h"
#include "game/remoteconfig/RemoteConfigFetchClient.h"

namespace app {
namespace {

using CorvaneSDKSlim::FirebaseRemoteConfig;
using CorvaneSDKSlim::FirebaseValueBase;
using CorvaneSDKSlim::RemoteConfigFetchClient;
using CorvaneSDKSlim::RemoteConfigFetchResult;

constexpr int kFailed = 1;

// Strings in quotes, so that an empty one shows; everything a service sent is escaped, so that
// no value can move the cursor, retitle the terminal or start a line of its own.
std::string Shown(const FirebaseValueBase& v, const std::string& text) {
    return v.TypeName() == "string" ? engine::QuotedText(text) : engine::EscapedText(text);
}

// Only the key column is measured; the type and source columns have fixed widths, 7 being the
// length of "default".
void List(const FirebaseRemoteConfig& values, std::ostream& out) {
    std::size_t keyWidth = 0;
    for (const FirebaseValueBase* v : values.RemoteValues())
        keyWidth = std::max(keyWidth, v->Key.size());
    for (const FirebaseValueBase* v : values.RemoteValues())
        out << fmt::format("{:<{}}  {:<6}  {:<7}  {}\n", v->Key, keyWidth, v->TypeName(),
                           v->IsStored() ? "stored" : "default", Shown(*v, v->ValueText()));
}

// Runs one fetch, draining the results on this thread as the game's frame loop would.
std::optional<RemoteConfigFetchResult> FetchNow(RemoteConfigFetchClient& client, FirebaseRemoteConfig& values,
                                                engine::MainThreadDispatcher& dispatcher) {
    std::optional<RemoteConfigFetchResult> result;
    // The callback writes to a local by reference, so it has to run before this function returns;
    // the loop below is what gives it the chance.
    client.Fetch(values, [&](const RemoteConfigFetchResult& r) { result = r; });
    const auto start = std::chrono::steady_clock::now();
    // Also stops when no request is in flight, so one that ends without calling back cannot hang
    // the command. The caller reports the empty result as a failure.
    while (!result && client.Http().InFlight() > 0) {
        // The pause keeps the wait from using a whole core, at the cost of noticing a result up to
        // about 5 ms late.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        dispatcher.Drain(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return result;
}

int Fetch(FirebaseRemoteConfig& values, const std::filesystem::path& contentDir, std::ostream& out,
          std::ostream& err) {
    if (auto code = LoadContent(contentDir))
        return *code;
    const auto* settings = CorvaneSDKSlim::GameSettings::Instance();
    engine::MainThreadDispatcher dispatcher;
    std::string problem;
    auto client =
        settings ? RemoteConfigFetchClient::Make(settings->RemoteConfig, dispatcher, problem) : nullptr;
    if (!client) {
        err << "bouncetrack remote fetch: " << (settings ? problem : "no game settings") << " (in "
            << (contentDir / "config" / "GameSettings.json").string() << ")\n";
        return kFailed;
    }
    // What the game does when it starts, so the values fetched are not flushed at its next start.
    values.Init();
    const auto result = FetchNow(*client, values, dispatcher);
    if (!result) {
        err << "bouncetrack remote fetch: the request ended without a result\n";
        return kFailed;
    }
    if (!result->ok) {
        err << "bouncetrack remote fetch: " << engine::EscapedText(result->error) << "\n";
        return kFailed;
    }
    for (const auto& c : result->changed)
        out << fmt::format("{}: {} -> {}\n", c.key, engine::EscapedText(c.before),
                           engine::EscapedText(c.after));
    for (const FirebaseValueBase* v : values.RemoteValues())
        if (std::find(result->rejected.begin(), result->rejected.end(), v->Key) != result->rejected.end())
            out << fmt::format("{}: kept {}; the service's value is not of type {}\n", v->Key,
                               Shown(*v, v->ValueText()), v->TypeName());
    if (result->changed.empty())
        out << (result->applied ? "no value changed\n" : "the service has nothing new\n");
    return 0;
}

} // namespace

void AddRemoteCommand(CLI::App& cli, RemoteArgs& args) {
    auto* remote =
        cli.add_subcommand("remote", "Show or fetch the remote configuration values (in --data-dir)");
    remote->require_subcommand(1);
    // --data-dir and --content belong to the main command and may come after the action too.
    remote->fallthrough();
    for (const auto& [name, description] :
         {std::pair{"list", "Print every remote value with its type, where it comes from and its value"},
          std::pair{"fetch", "Fetch the values from the configured service now and print what changed"}}) {
        auto* sub = remote->add_subcommand(name, description);
        sub->fallthrough();
        // The name is copied into the callback as a string, since the callback runs during
        // parsing, long after the loop variable is gone.
        sub->callback([&args, name = std::string(name)] { args.action = name; });
    }
}

int RunRemoteCommand(const RemoteArgs& args, const std::filesystem::path& dataDir,
                     const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    // The messages this command prints say it all; the game's log lines would only repeat them.
    engine::log::SetEnabled(false);
    engine::log::SilenceConsole(true);
    // Listing a folder with no save makes none: every value is its default.
    auto opened =
        args.action == "list" ? engine::PrefsStore::OpenToLook(dataDir) : engine::PrefsStore::Open(dataDir);
    if (!opened.store) {
        err << "bouncetrack remote: " << opened.error << "\n";
        return kFailed;
    }
    if (!opened.notice.empty())
        err << "bouncetrack remote: " << opened.notice << "\n";
    engine::Prefs::Use(opened.store.get());
    int code = 0;
    {
        FirebaseRemoteConfig values;
        if (args.action == "list")
            List(values, out);
        else
            code = Fetch(values, contentDir, out, err);
    }
    engine::Prefs::Use(nullptr);
    return code;
}

} // namespace app
