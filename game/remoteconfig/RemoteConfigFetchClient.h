#pragma once
// The client of the remote configuration service: posts the client fetch request (the app
// instance is the installation id) and writes each returned entry through its value object,
// converted by the value's declared type, all of one reply in one prefs commit. The reply's ETag is
// kept and sent back as If-None-Match; a 304 (or state NO_CHANGE) keeps the stored values.
//
// An entry of the wrong type keeps the stored value and is logged with its key; unknown keys are
// ignored; a body that cannot be read writes nothing. The time of the last good fetch is stored,
// so fetches respect FetchTimeSpanHours across runs. The API key goes only into the request; a
// URL that is logged or shown has it replaced by "***".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/config/RemoteConfigSettings.h"

namespace engine {
class MainThreadDispatcher;
}

namespace CorvaneSDKSlim {

class FirebaseRemoteConfigBase;

struct RemoteValueChange {
    std::string key;
    std::string before;
    std::string after;
};

struct RemoteConfigFetchResult {
    // The service answered and its reply was read (applied, or nothing new).
    bool ok = false;
    // The reply carried a new set of values, now written.
    bool applied = false;
    // Why the fetch failed; empty when ok.
    std::string error;
    // The values the reply changed, in field order.
    std::vector<RemoteValueChange> changed;
    // Keys whose entry was not of the value's type; their stored values stayed.
    std::vector<std::string> rejected;

    bool Updated() const { return ok && applied; }
};

class RemoteConfigFetchClient {
public:
    using Done = std::function<void(const RemoteConfigFetchResult&)>;
    // The prefs key of the last good fetch (Unix seconds, as text).
    static constexpr std::string_view kLastFetchTimeKey = "RemoteConfigLastFetchTime";
    // The prefs key of the ETag of the values last stored, sent back as If-None-Match.
    static constexpr std::string_view kETagKey = "RemoteConfigETag";
    // The prefs key of an installation token for appInstanceIdToken, where one was provisioned.
    static constexpr std::string_view kInstanceTokenKey = "RemoteConfigInstanceToken";

    // Null, with the reason in `error`, when the settings do not name a usable service.
    static std::unique_ptr<RemoteConfigFetchClient>
    Make(const RemoteConfigEditor& settings, engine::MainThreadDispatcher& dispatcher, std::string& error);

    RemoteConfigFetchClient(RemoteConfigEditor settings, engine::MainThreadDispatcher& dispatcher);

    // Whether FetchTimeSpanHours have passed since the last good fetch (or there was none).
    bool IsFetchDue(const FirebaseRemoteConfigBase& values) const;
    // Asks the service now; `done` runs on the main thread once the reply has been written. The
    // values object must outlive the client or the reply.
    void Fetch(FirebaseRemoteConfigBase& values, Done done);

    // The fetch address with the key shown as "***".
    std::string RedactedFetchUrl() const;

    // Tests: the wall clock (Unix seconds) and the request's total timeout.
    void UnixClock(std::function<std::int64_t()> now) { m_now = std::move(now); }
    void TimeoutMs(long ms) { m_timeoutMs = ms; }
    engine::HttpClient& Http() { return m_http; }

private:
    std::string FetchUrl() const;

    RemoteConfigEditor m_settings;
    engine::HttpClient m_http;
    std::function<std::int64_t()> m_now;
    long m_timeoutMs = 10000;
};

// Whether a reply's ETag may be stored and sent back: 1 to 256 printable ASCII characters.
bool IsUsableETag(std::string_view etag);

// Reads a fetch reply and writes its entries through the values; what the fetch client does with
// each reply (exposed for the tests of odd bodies).
RemoteConfigFetchResult ApplyFetchReply(FirebaseRemoteConfigBase& values, const engine::HttpResponse& reply);

} // namespace CorvaneSDKSlim
