/*
 * Carries the values from a service reply into the preferences store. Fetch builds the request
 * from the settings and the stored id, token and tag; m_http hands the reply to a lambda, which
 * passes it to ApplyFetchReply and then records the fetch time and tag. IsFetchDue reads that time
 * back, but Fetch does not consult it, so the interval holds only if the caller asks first.
 */
#include "game/remoteconfig/RemoteConfigFetchClient.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/prefs/PrefsStore.h"
#include "game/remoteconfig/FirebaseRemoteConfigBase.h"
#include "game/storage/StorageManagerBase.h"

namespace CorvaneSDKSlim {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxReplyBytes = 256 * 1024;

std::int64_t SystemUnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The whole text must be one number: "12x" stops the parse early and counts as no stored time, so
// damaged text leads to a fetch rather than blocking one.
std::optional<std::int64_t> StoredLastFetch() {
    const std::string text = engine::Prefs::GetString(RemoteConfigFetchClient::kLastFetchTimeKey, "");
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

RemoteConfigFetchResult Failed(std::string why) {
    RemoteConfigFetchResult r;
    r.error = std::move(why);
    return r;
}

// A short text for a log line: the service's values are the designer's, not secrets, but may be long.
std::string Clipped(const std::string& text) {
    // A text of 81 bytes becomes 77 bytes plus the three dots, so the result never exceeds 80.
    return text.size() <= 80 ? text : text.substr(0, 77) + "...";
}

} // namespace

// Spaces and control characters fail the lower bound. Bytes from 0x80 up fail whether char is
// signed or not: as negative numbers they miss the lower bound, as positive ones the upper.
bool IsUsableETag(std::string_view etag) {
    // Sent back as a header: printable ASCII only, so a reply can never add a header of its own.
    return !etag.empty() && etag.size() <= 256 &&
           std::all_of(etag.begin(), etag.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Each failing return comes before the first write, so a failed result means that no value was
// touched.
RemoteConfigFetchResult ApplyFetchReply(FirebaseRemoteConfigBase& values, const engine::HttpResponse& reply) {
    if (reply.error != engine::HttpError::None)
        return Failed("no reply from the service: " + reply.Describe());
    // Handled before any parsing, since a 304 carries no body. The result is ok but not applied,
    // so Fetch renews the fetch time and leaves the stored tag alone.
    if (reply.status == 304) {
        RemoteConfigFetchResult r;
        r.ok = true;
        return r;
    }
    if (reply.status != 200) {
        std::string why = fmt::format("the service answered HTTP {}", reply.status);
        // Google APIs name the kind of fault ("PERMISSION_DENIED"); their messages are not repeated.
        const Json body = Json::parse(reply.body, nullptr, false);
        // Parsing without exceptions turns unreadable text into a discarded value, which is not an
        // object, so an HTML error page yields just the status number. Each contains() must
        // precede its lookup, because operator[] on a const object requires the key to exist.
        if (body.is_object() && body.contains("error") && body["error"].is_object() &&
            body["error"].contains("status") && body["error"]["status"].is_string())
            why += " (" + engine::EscapedText(Clipped(body["error"]["status"].get<std::string>())) + ")";
        return Failed(why);
    }
    const Json body = Json::parse(reply.body, nullptr, false);
    if (!body.is_object())
        return Failed("the reply is not a JSON object; nothing was written");
    // A reply without a state is treated as an update, so its entries are still applied.
    std::string state = "UPDATE";
    if (body.contains("state")) {
        if (!body["state"].is_string())
            return Failed("the reply's \"state\" is not a string; nothing was written");
        state = body["state"].get<std::string>();
    }
    // Points into body, which must stay alive through the loop below; null means the reply had no
    // entries.
    const Json* entries = nullptr;
    if (body.contains("entries")) {
        if (!body["entries"].is_object())
            return Failed("the reply's \"entries\" is not an object; nothing was written");
        entries = &body["entries"];
    }
    RemoteConfigFetchResult r;
    if (state == "NO_CHANGE" || state == "NO_TEMPLATE" || state == "EMPTY_CONFIG") {
        r.ok = true;
        return r;
    }
    if (state != "UPDATE")
        return Failed("the reply's state is \"" + engine::EscapedText(Clipped(state)) +
                      "\"; nothing was written");
    // An update without entries still counts as applied, with no changes listed, so its tag is
    // stored as well.
    r.ok = true;
    r.applied = true;
    if (!entries)
        return r;
    // One commit for the whole reply: a kill part-way leaves the values as they were, never half.
    const engine::PrefsWriteGroup group;
    // The loop runs over the known values, not the reply's entries. A value the reply leaves out
    // keeps what is stored; it does not fall back to its default.
    for (FirebaseValueBase* value : values.RemoteValues()) {
        const auto it = entries->find(value->Key);
        if (it == entries->end())
            continue;
        // For a key not yet stored this is the default. With MaxContinueAmount absent, an entry
        // "1" is written but not reported as a change, while "3" is reported as "1" to "3".
        const std::string before = value->ValueText();
        // Entries must be JSON strings even for numbers: "3" suits an int value, a bare 3 is
        // rejected.
        const bool stored = it->is_string() && value->SetFromText(it->get<std::string>());
        if (!stored) {
            const std::string sent = it->is_string() ? it->get<std::string>() : it->dump();
            engine::log::Warn(
                "RemoteConfig: \"{}\" expects a {}, the service sent \"{}\"; the stored value stays",
                value->Key, value->TypeName(), engine::EscapedText(Clipped(sent)));
            r.rejected.push_back(value->Key);
            continue;
        }
        if (value->ValueText() != before)
            r.changed.push_back({value->Key, before, value->ValueText()});
    }
    return r;
}

std::unique_ptr<RemoteConfigFetchClient>
RemoteConfigFetchClient::Make(const RemoteConfigEditor& settings, engine::MainThreadDispatcher& dispatcher,
                              std::string& error) {
    error = settings.Problem();
    if (!error.empty())
        return nullptr;
    return std::make_unique<RemoteConfigFetchClient>(settings, dispatcher);
}

RemoteConfigFetchClient::RemoteConfigFetchClient(RemoteConfigEditor settings,
                                                 engine::MainThreadDispatcher& dispatcher)
    : m_settings(std::move(settings)), m_http(dispatcher), m_now(SystemUnixNow) {}

// With 6 hours the limit is 21600 seconds: 21599 seconds after the last fetch is too early, 21600
// is due. With 0 hours a fetch is due at any time. Widening before the multiplication keeps a
// large hour count from overflowing int.
bool RemoteConfigFetchClient::IsFetchDue(const FirebaseRemoteConfigBase& values) const {
    const auto last = StoredLastFetch();
    if (!last)
        return true;
    const std::int64_t now = m_now();
    // A clock set back before the last fetch does not hold fetches off.
    return now < *last || now - *last >= static_cast<std::int64_t>(values.FetchTimeSpanHours) * 3600;
}

// Without an installation id, done runs before Fetch returns; otherwise it runs from the reply
// callback. An empty done is allowed.
void RemoteConfigFetchClient::Fetch(FirebaseRemoteConfigBase& values, Done done) {
    // The installation id the storage manager makes at the first launch.
    const std::string instanceId = engine::Prefs::GetString(StorageKeys::InstallationID, "");
    if (instanceId.empty()) {
        const auto r = Failed("this save has no installation id yet (the game makes one at its first start)");
        if (done)
            done(r);
        return;
    }
    // No installations service runs on a desktop: a token stored for this save is sent, otherwise
    // the instance id stands in (the service then evaluates percentile conditions as false, where a
    // missing token may be refused outright).
    std::string token = engine::Prefs::GetString(kInstanceTokenKey, "");
    if (token.empty())
        token = instanceId;
    const Json body = {{"appId", m_settings.AppId},
                       {"appInstanceId", instanceId},
                       {"appInstanceIdToken", token},
                       {"sdkVersion", "bouncetrack"},
                       {"languageCode", "en-US"}};
    engine::HttpRequest request = engine::HttpRequest::PostJson(FetchUrl(), body.dump());
    request.timeoutMs = m_timeoutMs;
    request.maxBodyBytes = kMaxReplyBytes;
    // The tag is checked again on the way out, because it now comes from the store and not
    // straight from a checked reply.
    if (const std::string etag = engine::Prefs::GetString(kETagKey, ""); IsUsableETag(etag))
        request.headers.emplace_back("If-None-Match", etag);
    m_http.Send(
        std::move(request), [this, &values, done = std::move(done)](const engine::HttpResponse& reply) {
            // Declared outside the inner block so that the write group ends before the logging and
            // before done runs.
            RemoteConfigFetchResult r;
            {
                // Encloses the values, the fetch time and the tag. A tag kept without its values
                // would make the service answer 304 next time, and those values would not arrive.
                const engine::PrefsWriteGroup group;
                r = ApplyFetchReply(values, reply);
                // A failed fetch leaves the old time in place, so it does not postpone the next
                // attempt.
                if (r.ok) {
                    engine::Prefs::SetString(kLastFetchTimeKey, std::to_string(m_now()));
                    // The values of this reply are stored: its tag names them for the next fetch.
                    if (const std::string etag = reply.Header("etag"); r.applied && IsUsableETag(etag))
                        engine::Prefs::SetString(kETagKey, etag);
                }
            }
            if (!r.ok && reply.error == engine::HttpError::Timeout)
                engine::log::Warn("RemoteConfig: fetch from {} timed out after {} ms; the stored values stay",
                                  RedactedFetchUrl(), m_timeoutMs);
            else if (!r.ok)
                engine::log::Warn("RemoteConfig: fetch from {} failed: {}", RedactedFetchUrl(), r.error);
            if (done)
                done(r);
        });
}

// Trailing slashes are dropped so that the joined path has no double slash. The result holds the
// API key; use RedactedFetchUrl for text that is shown.
std::string RemoteConfigFetchClient::FetchUrl() const {
    std::string base = m_settings.Url;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/v1/projects/" + engine::UrlEncode(m_settings.ProjectId) + "/namespaces/" +
           engine::UrlEncode(m_settings.Namespace) + ":fetch?key=" + engine::UrlEncode(m_settings.ApiKey);
}

std::string RemoteConfigFetchClient::RedactedFetchUrl() const {
    return engine::RedactedUrl(FetchUrl());
}

} // namespace CorvaneSDKSlim
