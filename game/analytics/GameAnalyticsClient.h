#pragma once
// The GameAnalytics client of the game: turns design, progression and error events into the
// collector's event objects (with the default annotations of this device and session) and queues
// them in the outbox; GameAnalyticsUploader sends them. Events whose ids the collector would
// refuse are not queued (logged), so one bad name never costs a whole batch.
//
// The collector's clock offset is only known once the uploader has asked its init call, so the
// queued objects carry no `client_ts`: the uploader adds it from the outbox's creation time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/analytics/AnalyticsClients.h"
#include "game/analytics/OutboxClients.h"

namespace CorvaneSDKSlim {

class AnalyticsOutbox;

// Where the collector is and the keys of the game there; from GameSettings "Analytics".
struct GameAnalyticsEndpoint {
    std::string url;
    std::string gameKey;
    // Signs the requests; never logged, shown or written anywhere.
    std::string secretKey;

    bool IsConfigured() const { return !gameKey.empty(); }
    // Why no client can be made (names the setting), or empty.
    std::string Problem() const;
};

// Whether `eventId` is a design event id the collector takes: 1 to 5 parts joined by ':', each
// 1 to 64 characters of A-Z a-z 0-9 space - _ . ( ) ! ?
bool IsValidDesignEventId(std::string_view eventId);
bool IsValidProgressionPart(std::string_view part);

class GameAnalyticsClient final : public IGameAnalyticsClient {
public:
    static constexpr const char* kService = "GameAnalytics";
    // Outbox meta key of the init call's body (user, platform), for the uploader.
    static constexpr const char* kInitBodyKey = "GameAnalytics.init";
    static constexpr const char* kSdkVersion = "rest api v2";
    // Outbox meta key of the session under way: its annotations, its start and its last event
    // (local Unix ms). A session that ends writes its session_end and removes it; one the process
    // died in is ended at the next start from what it holds.
    static constexpr const char* kOpenSessionKey = "GameAnalytics.openSession";
    // How often the last-event time of the open session is written, at most.
    static constexpr std::int64_t kSessionMarkEveryMs = 5000;

    GameAnalyticsClient(AnalyticsOutbox& outbox, UnixMsClock now);

    void SetAvailableCustomDimensions01(std::vector<std::string> values) override;
    void SetAvailableCustomDimensions02(std::vector<std::string> values) override;
    void SetAvailableCustomDimensions03(std::vector<std::string> values) override;
    void SetCustomDimension01(const std::string& value) override;
    void Initialize() override;
    int ErrorAllowance() const override { return m_errorAllowance; }
    void ErrorAllowance(int count) override { m_errorAllowance = count; }
    void AddDesignEvent(const std::string& eventId, double value) override;
    void AddProgressionEvent(eGAProgressionStatus status, const std::string& progression01) override;
    void AddErrorEvent(eGAErrorSeverity severity, const std::string& message) override;
    void EndSession() override;

    bool IsSessionStarted() const { return m_started; }
    const std::string& SessionId() const { return m_sessionId; }

private:
    void Queue(nlohmann::ordered_json fields);
    // Queues the session_end of a session the last run did not end.
    void EndDeadSession();
    void MarkSession(std::int64_t lastMs);

    AnalyticsOutbox& m_outbox;
    UnixMsClock m_now;
    std::vector<std::string> m_allowed01, m_allowed02, m_allowed03;
    std::string m_custom01;
    nlohmann::ordered_json m_annotations;
    std::string m_sessionId;
    std::int64_t m_sessionStartMs = 0;
    std::int64_t m_sessionMarkMs = 0;
    int m_errorAllowance = 10;
    bool m_started = false;
};

} // namespace CorvaneSDKSlim
