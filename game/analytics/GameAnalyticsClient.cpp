/*
 * Builds event objects from the session's shared annotations plus each event's own fields and
 * appends them to the outbox as JSON text. Initialize opens the session: it first ends one left
 * over from an earlier run, then fills the annotations and queues a first event. Before that, and
 * again after EndSession, Queue drops what it is given. Queue also refreshes a stored record of
 * the open session, from which a later Initialize can write a missing session_end. The client's
 * own members have no lock, so its calls must not overlap on different threads.
 */
#include "game/analytics/GameAnalyticsClient.h"

#include <sys/utsname.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/net/ServiceUrl.h"
#include "engine/prefs/PrefsStore.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/storage/StorageManagerBase.h"

namespace CorvaneSDKSlim {
namespace {

// These names are keys of values kept across runs. Renaming one abandons what is stored under the
// old name: the session count, the client's own user id or the attempts counted so far.
constexpr std::string_view kSessionNumKey = "GameAnalyticsSessionNum";
constexpr std::string_view kUserIdKey = "GameAnalyticsUserId";
constexpr std::string_view kAttemptsKeyPrefix = "GameAnalyticsAttempts_";
constexpr std::size_t kMaxEventIdPart = 64;
constexpr std::size_t kMaxErrorMessage = 8192;

// The ':' is not in the accepted set, so a checked name can be joined to others with ':' without
// adding a part of its own.
bool EventIdPartOk(std::string_view part) {
    if (part.empty() || part.size() > kMaxEventIdPart)
        return false;
    return std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view(" -_.()!?").find(c) != std::string_view::npos;
    });
}

// "linux 6.1.0": the platform and the kernel's x.y.z.
std::string GameAnalyticsOsVersion() {
    utsname u{};
    std::string release = uname(&u) == 0 ? u.release : "0.0.0";
    // "6.1.0-18-amd64" is cut at the '-' to "6.1.0". A release made of digits and dots alone gives
    // npos, and substr then keeps all of it.
    const auto end = release.find_first_not_of("0123456789.");
    release = release.substr(0, end);
    int dots = 0;
    for (std::size_t i = 0; i < release.size(); ++i)
        if (release[i] == '.' && ++dots == 3) {
            release.resize(i);
            break;
        }
    return "linux " + (release.empty() ? std::string("0.0.0") : release);
}

// The installation's id where the storage made one; otherwise one of the client's own.
std::string GameAnalyticsUserId() {
    std::string id = engine::Prefs::GetString(StorageKeys::InstallationID);
    if (!id.empty())
        return id;
    // The client's own id is made once and stored, so later runs without an installation id report
    // the same user.
    id = engine::Prefs::GetString(kUserIdKey);
    if (id.empty()) {
        id = NewUuid();
        engine::Prefs::SetString(kUserIdKey, id);
    }
    return id;
}

const char* ProgressionStatusName(eGAProgressionStatus s) {
    switch (s) {
    case eGAProgressionStatus::Start:
        return "Start";
    case eGAProgressionStatus::Complete:
        return "Complete";
    case eGAProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only for a value that is none of the enumerators above.
    return "Start";
}

const char* ErrorSeverityName(eGAErrorSeverity s) {
    switch (s) {
    case eGAErrorSeverity::Debug:
        return "debug";
    case eGAErrorSeverity::Info:
        return "info";
    case eGAErrorSeverity::Warning:
        return "warning";
    case eGAErrorSeverity::Error:
        return "error";
    case eGAErrorSeverity::Critical:
        return "critical";
    }
    return "error";
}

} // namespace

// An empty result also covers the case where no game key is set, so it does not by itself mean
// that a client can be made; IsConfigured tells the two apart.
std::string GameAnalyticsEndpoint::Problem() const {
    if (!IsConfigured())
        return {};
    if (secretKey.empty())
        return "GameAnalyticsSecretKey is empty while GameAnalyticsGameKey is set";
    // Plain http only to this machine (a local collector); events never cross a network unencrypted.
    if (const std::string problem = engine::ServiceUrlProblem(url); !problem.empty())
        return "GameAnalyticsUrl: " + problem;
    for (const char c : gameKey)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return "GameAnalyticsGameKey must be letters and digits only";
    return {};
}

// Walks the id one part at a time. "Shop:Buy" passes with two parts; "Shop:" fails because the
// part after the colon is empty, and a sixth part fails the count. For the last part colon is
// npos, so the length passed to substr is huge and is clamped to the end of the id.
bool IsValidDesignEventId(std::string_view eventId) {
    int parts = 0;
    for (std::size_t start = 0;;) {
        const auto colon = eventId.find(':', start);
        if (!EventIdPartOk(eventId.substr(start, colon - start)) || ++parts > 5)
            return false;
        if (colon == std::string_view::npos)
            return true;
        start = colon + 1;
    }
}

bool IsValidProgressionPart(std::string_view part) {
    return EventIdPartOk(part);
}

GameAnalyticsClient::GameAnalyticsClient(AnalyticsOutbox& outbox, UnixMsClock now)
    : m_outbox(outbox), m_now(std::move(now)) {}

// Replaces the whole list. A dimension already chosen is not checked again against the new one.
void GameAnalyticsClient::SetAvailableCustomDimensions01(std::vector<std::string> values) {
    m_allowed01 = std::move(values);
}
void GameAnalyticsClient::SetAvailableCustomDimensions02(std::vector<std::string> values) {
    m_allowed02 = std::move(values);
}
void GameAnalyticsClient::SetAvailableCustomDimensions03(std::vector<std::string> values) {
    m_allowed03 = std::move(values);
}

// The available values have to be set first, since an empty list refuses every value. A refused
// value leaves the earlier one in force. An accepted one is kept in m_custom01 for the next
// Initialize and, during a session, also joins the annotations of the events that follow.
void GameAnalyticsClient::SetCustomDimension01(const std::string& value) {
    if (std::find(m_allowed01.begin(), m_allowed01.end(), value) == m_allowed01.end()) {
        engine::log::Warn("GameAnalytics: custom dimension 01 \"{}\" is not among the available values",
                          value);
        return;
    }
    m_custom01 = value;
    if (m_started)
        m_annotations["custom_01"] = value;
}

void GameAnalyticsClient::EndDeadSession() {
    const auto stored = m_outbox.Meta(kOpenSessionKey);
    if (!stored)
        return;
    // Removed before it is parsed, so an unreadable record is reported once and not at every
    // start.
    m_outbox.DeleteMeta(kOpenSessionKey);
    const auto open = nlohmann::ordered_json::parse(*stored, nullptr, false);
    // The object and key checks come first because operator[] on a const JSON value must not be
    // given a missing key.
    const auto number = [&](const char* key) -> std::optional<std::int64_t> {
        if (!open.is_object() || !open.contains(key) || !open[key].is_number_integer())
            return std::nullopt;
        return open[key].get<std::int64_t>();
    };
    const auto start = number("start_ms");
    const auto last = number("last_ms");
    if (!open.is_object() || !open.contains("annotations") || !open["annotations"].is_object() || !start ||
        !last || *last < *start) {
        engine::log::Warn("GameAnalytics: the last run's session could not be ended: its stored record is "
                          "unreadable");
        return;
    }
    // Starts from the stored annotations, so the event carries the ended session's id and number
    // and not those of the session now starting. A start of 1'000'000 and a last event at
    // 1'012'500 give a length of 12 seconds. The append uses the last event's time, which keeps
    // the session_end inside its own session.
    nlohmann::ordered_json event = open["annotations"];
    event["category"] = "session_end";
    event["length"] = (*last - *start) / 1000;
    m_outbox.Append(kService, event.dump(), *last);
}

// Stores the full annotations and not just the session id, because the run that ends this session
// later has nothing else to build its event from.
void GameAnalyticsClient::MarkSession(std::int64_t lastMs) {
    m_sessionMarkMs = lastMs;
    const nlohmann::ordered_json open{
        {"annotations", m_annotations}, {"start_ms", m_sessionStartMs}, {"last_ms", lastMs}};
    m_outbox.Meta(kOpenSessionKey, open.dump());
}

void GameAnalyticsClient::Initialize() {
    if (m_started)
        return;
    // Set before the rest because Queue, called further down, discards events while this is false.
    // It also makes a second call during the session do nothing, so the session number rises once
    // per session.
    m_started = true;
    // Has to run before MarkSession, which writes the new session under the same key and would
    // overwrite the old record.
    EndDeadSession();
    const int sessionNum = engine::Prefs::GetInt(kSessionNumKey) + 1;
    engine::Prefs::SetInt(kSessionNumKey, sessionNum);
    m_sessionId = NewUuid();
    m_sessionStartMs = m_now();
    const std::string userId = GameAnalyticsUserId();
    const std::string os = GameAnalyticsOsVersion();
    m_annotations = {{"v", 2},
                     {"user_id", userId},
                     {"sdk_version", kSdkVersion},
                     {"os_version", os},
                     {"manufacturer", "unknown"},
                     {"device", "unknown"},
                     {"platform", "linux"},
                     {"session_id", m_sessionId},
                     {"session_num", sessionNum}};
    // Assigning m_annotations above replaced the whole object, so a dimension chosen before the
    // start or in an earlier session is put back here.
    if (!m_custom01.empty())
        m_annotations["custom_01"] = m_custom01;
    const nlohmann::ordered_json init{
        {"user_id", userId}, {"sdk_version", kSdkVersion}, {"os_version", os}, {"platform", "linux"}};
    m_outbox.Meta(kInitBodyKey, init.dump());
    Queue({{"category", "user"}});
    MarkSession(m_sessionStartMs);
}

void GameAnalyticsClient::Queue(nlohmann::ordered_json fields) {
    if (!m_started)
        return;
    // Works on a copy, so an event's fields never leak into the next one. A field with the same
    // name as an annotation replaces it in this event.
    nlohmann::ordered_json event = m_annotations;
    for (auto& [key, value] : fields.items())
        event[key] = value;
    const std::int64_t now = m_now();
    m_outbox.Append(kService, event.dump(), now);
    // With the last mark at 10'000 ms, an event at 14'999 writes no record and one at 15'000 does.
    // If the clock is set back, the difference is too small and no record is written, so last_ms
    // never falls below start_ms.
    if (now - m_sessionMarkMs >= kSessionMarkEveryMs)
        MarkSession(now);
}

void GameAnalyticsClient::AddDesignEvent(const std::string& eventId, double value) {
    if (!IsValidDesignEventId(eventId)) {
        engine::log::Warn("GameAnalytics: design event \"{}\" is not a valid event id; not sent", eventId);
        return;
    }
    Queue({{"category", "design"}, {"event_id", eventId}, {"value", value}});
}

void GameAnalyticsClient::AddProgressionEvent(eGAProgressionStatus status, const std::string& progression01) {
    if (!IsValidProgressionPart(progression01)) {
        engine::log::Warn("GameAnalytics: progression \"{}\" is not a valid name; not sent", progression01);
        return;
    }
    nlohmann::ordered_json fields{
        {"category", "progression"},
        {"event_id", std::string(ProgressionStatusName(status)) + ":" + progression01}};
    // Attempts are counted only during a session, since Queue would discard the event otherwise.
    // With two failures stored, a third stores 3 and sends no attempt_num; a Complete in its place
    // sends attempt_num 3 and deletes the key, so the count starts afresh.
    if (status != eGAProgressionStatus::Start && m_started) {
        // Attempts at this progression since it was last completed, across runs.
        const std::string key = std::string(kAttemptsKeyPrefix) + progression01;
        const int attempts = engine::Prefs::GetInt(key) + 1;
        if (status == eGAProgressionStatus::Complete) {
            fields["attempt_num"] = attempts;
            engine::Prefs::DeleteKey(key);
        } else {
            engine::Prefs::SetInt(key, attempts);
        }
    }
    Queue(std::move(fields));
}

void GameAnalyticsClient::AddErrorEvent(eGAErrorSeverity severity, const std::string& message) {
    // The allowance is 10 until ErrorAllowance sets another. Once it is used up, errors are
    // dropped without a log line.
    if (m_errorAllowance <= 0)
        return;
    --m_errorAllowance;
    Queue({{"category", "error"},
           {"severity", ErrorSeverityName(severity)},
           {"message", message.substr(0, kMaxErrorMessage)}});
}

void GameAnalyticsClient::EndSession() {
    if (!m_started)
        return;
    // A clock set back during the session would give a negative length, so it is held at 0.
    const std::int64_t length = std::max<std::int64_t>(0, (m_now() - m_sessionStartMs) / 1000);
    Queue({{"category", "session_end"}, {"length", length}});
    // Comes after Queue, which may itself write the open session record; deleted earlier, the
    // record could return and the next start would end this session a second time. m_started is
    // cleared last because Queue needs it set.
    m_outbox.DeleteMeta(kOpenSessionKey);
    m_started = false;
}

} // namespace CorvaneSDKSlim
