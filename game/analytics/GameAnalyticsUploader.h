#pragma once
// Sends the queued GameAnalytics events to the collector, on a thread of its own so that no send
// ever holds up a frame. Each pass asks the init call once (honouring `enabled` and taking the
// collector's clock offset), then posts the oldest events in batches: gzip-compressed, signed with
// HMAC-SHA256 of the exact bytes sent (base64, in Authorization).
//
// What each answer does to a batch (CollectorReplies.h reads them): 200 deletes it. A 400 with the
// collector's list of refused events splits the batch until the refused events stand alone, and
// only those are dropped (and counted as rejected); a collector that refuses every event it is
// sent costs at most kMaxRejectedInARow of them per run, the rest stay queued. 413 splits a batch;
// for one small event it is the server's fault and the event stays. 401 keeps everything and stops
// sending until the next run (the keys are wrong). 429 and 503 wait at least their Retry-After;
// every other answer, a malformed reply and a network failure keep the batch and retry with
// growing delays. A kill at any moment repeats at most the batch in flight.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/analytics/GameAnalyticsClient.h"
#include "game/analytics/OutboxClients.h"

namespace CorvaneSDKSlim {

class AnalyticsOutbox;

// What one pass did, for logs and `bouncetrack analytics flush`.
struct UploadReport {
    std::size_t accepted = 0;
    std::size_t rejected = 0;
    // Left in the outbox for a later pass (network failure, 5xx, wrong keys, disabled).
    bool retryLater = false;
    // Sending has stopped for this run (wrong keys, or the game disabled at the collector).
    bool stopped = false;
    // The collector's init answered enabled: false.
    bool disabled = false;
    // The wait the collector asked for (Retry-After), when it named one.
    std::optional<std::chrono::seconds> retryAfter;
    // One line per request: what the collector answered.
    std::vector<std::string> lines;
};

class GameAnalyticsUploader {
public:
    struct Options {
        std::size_t batchSize = 100;
        // Between passes while everything goes well.
        std::chrono::milliseconds period{8000};
        // The first retry delay after a failure; it doubles with each failure in a row, up to the max.
        std::chrono::milliseconds retryFirst{2000};
        std::chrono::milliseconds retryMax{std::chrono::minutes(5)};
        long timeoutMs = 10000;
        // The collector takes bodies up to 1 MB.
        std::size_t maxBodyBytes = 1000000;
    };
    // Single events refused in a row, with nothing accepted between, after which a 400 keeps the
    // events instead: a collector that refuses everything is broken, not the events.
    static constexpr int kMaxRejectedInARow = 5;
    // Points a test may stop the process at.
    enum class Step {
        BatchAnswered, // the collector answered a batch, which is not deleted yet
        BatchDeleted,
    };
    // The outbox meta key of the last clock offset (seconds), for starts without a network.
    static constexpr const char* kOffsetKey = "GameAnalytics.offset";

    GameAnalyticsUploader(GameAnalyticsEndpoint endpoint, AnalyticsOutbox& outbox, Options options,
                          UnixMsClock now = SystemUnixMs);
    ~GameAnalyticsUploader();
    GameAnalyticsUploader(const GameAnalyticsUploader&) = delete;
    GameAnalyticsUploader& operator=(const GameAnalyticsUploader&) = delete;

    // The sending thread: a pass now, then one every period (or after the retry delay).
    void Start();
    // Stops the thread; a request under way is cancelled within about a second.
    void Stop();
    // Asks the thread for a pass now.
    void Wake();
    // One pass on the calling thread (while no thread runs, or from it).
    UploadReport SendNow();

    // Passes finished by the thread, and the retry delay it waits now (zero while all is well).
    std::size_t Passes() const { return m_passes.load(); }
    std::chrono::milliseconds RetryDelay() const;
    // Whether the collector has the game enabled; nothing before the first init answer.
    std::optional<bool> Enabled() const;

    // Tests: called at each step (from the sending thread).
    std::function<void(Step)> OnStep;

private:
    void Run();
    bool EnsureInit(UploadReport& report);
    engine::HttpResponse Post(const std::string& path, const std::string& json) const;
    std::int64_t ClientTs(std::int64_t createdMs) const;

    GameAnalyticsEndpoint m_endpoint;
    AnalyticsOutbox& m_outbox;
    Options m_options;
    UnixMsClock m_now;

    mutable std::mutex m_passMutex; // one pass at a time
    std::optional<bool> m_enabled;
    bool m_stopped = false;
    std::int64_t m_offset = 0;
    int m_rejectedInARow = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wakeAsked = false;
    std::atomic<bool> m_stop{false};
    std::chrono::milliseconds m_retryDelay{0};
    std::atomic<std::size_t> m_passes{0};
    std::thread m_thread;
};

// The wait before the next try after one more failure in a row: the first delay, then twice the
// last one, never more than the max.
std::chrono::milliseconds NextRetryDelay(std::chrono::milliseconds last,
                                         const GameAnalyticsUploader::Options& options);

} // namespace CorvaneSDKSlim
