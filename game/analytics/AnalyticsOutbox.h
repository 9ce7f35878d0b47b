#pragma once
// The durable queue of analytics events: every event of every service is written here before any
// send, in a SQLite file of its own beside the prefs (WAL, synchronous=NORMAL: a committed append
// survives a crash or a kill of the process). An append only stages the event in memory, which
// costs the main thread a few microseconds; the outbox's own thread commits what was staged in one
// transaction kCommitDelay after the first of them, and every read commits first, so readers
// always see every event. A kill therefore loses at most the events of the last kCommitDelay and
// never a committed one. Senders read the oldest events of their service and delete only what
// their collector accepted, so a kill repeats at most the batch that was in flight; each event
// carries a unique id.
//
// The queue is capped per service: past its service's cap the oldest events of that service are
// dropped, counted and logged (when it starts, then once per thousand), so the events of a service
// that never sends (no desktop client) can never push out those of one that does. A service
// without a cap of its own has the default cap. The counters (dropped over a cap, rejected by a
// collector) are kept in the same file.
//
// Safe to use from the main thread and one sender thread: every call takes the queue's lock for
// the length of one SQL statement or transaction, never across a network request.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;

namespace CorvaneSDKSlim {

struct OutboxEvent {
    std::int64_t seq = 0; // order of appending
    std::string id;       // unique, lower-case UUID
    std::string service;
    std::string body;           // the event as the service's client wrote it (JSON)
    std::int64_t createdMs = 0; // local Unix milliseconds when appended
};

class AnalyticsOutbox {
public:
    static constexpr const char* kFileName = "analytics-outbox.db";
    static constexpr std::size_t kDefaultCap = 20000;
    // Counter names.
    static constexpr const char* kDroppedOverCap = "dropped_over_cap";
    static std::string RejectedCounter(std::string_view service) {
        return std::string(service) + ".rejected";
    }

    // Opens (or creates) the queue in `dataDir`; null with `error` (naming the file) when it cannot.
    static std::unique_ptr<AnalyticsOutbox> Open(const std::filesystem::path& dataDir, std::string& error,
                                                 std::size_t cap = kDefaultCap);
    // A queue that lives as long as the object (tests, runs without a data folder).
    static std::unique_ptr<AnalyticsOutbox> OpenInMemory(std::size_t cap = kDefaultCap);

    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Appends one event and returns its id. Drops the oldest events of the service once it holds
    // more than its cap. An event the file refuses (a full disk, a lock held too long) is kept in
    // memory, logged once per fault, and written before the next event or at the next
    // RetryPending, in order; at most kMaxPending wait so (the oldest go first, counted).
    std::string Append(std::string_view service, std::string_view body, std::int64_t createdMs);
    static constexpr std::size_t kMaxPending = 10000;
    // How long staged events wait to be committed together: the window a kill can lose.
    static constexpr std::chrono::milliseconds kCommitDelay{100};
    // Writes the kept events now; true when none is left waiting. The uploader calls it each pass.
    bool RetryPending();
    std::size_t PendingCount() const;
    // The oldest events of `service` (every service when empty), at most `limit`, oldest first.
    std::vector<OutboxEvent> Oldest(std::string_view service, std::size_t limit) const;
    // Deletes the events of those sequence numbers; returns how many were there.
    std::size_t Delete(std::span<const std::int64_t> seqs);
    // Events waiting, of one service or of all.
    std::size_t Count(std::string_view service = {}) const;
    // The services that have events waiting, in name order, with their counts.
    std::vector<std::pair<std::string, std::size_t>> Services() const;

    // The default cap, for the services without one of their own.
    std::size_t Cap() const { return m_cap; }
    void Cap(std::size_t cap);
    // A cap for one service's events, in place of the default.
    void ServiceCap(std::string_view service, std::size_t cap);
    std::size_t CapOf(std::string_view service) const;

    void AddToCounter(std::string_view name, std::int64_t amount);
    std::int64_t Counter(std::string_view name) const;
    // Small values a sender keeps between runs (the collector's clock offset).
    std::optional<std::string> Meta(std::string_view key) const;
    void Meta(std::string_view key, std::string_view value);
    void DeleteMeta(std::string_view key);

    // The file; empty for an in-memory queue.
    const std::filesystem::path& Path() const { return m_path; }

private:
    AnalyticsOutbox(sqlite3* db, std::filesystem::path path, std::size_t cap);
    bool Exec(const char* sql) const;
    void DropOverCapLocked(const std::string& service);
    struct StagedOp {
        enum class Kind { Append, Meta, DeleteMeta } kind;
        OutboxEvent event;
        std::string key, value;
    };
    void Stage(StagedOp op);
    void RunCommitter();
    // Writes what is staged in one transaction; false (everything kept staged) when the file refuses.
    bool CommitStaged();
    void Committed() const;
    std::size_t CapOfLocked(std::string_view service) const;
    void RecountLocked();
    std::int64_t CounterLocked(std::string_view name) const;

    // Drops between two log lines about the full outbox.
    static constexpr std::int64_t kDropLogEvery = 1000;

    mutable std::mutex m_mutex;
    sqlite3* m_db;
    std::filesystem::path m_path;
    std::size_t m_cap;
    std::size_t m_count = 0;
    std::map<std::string, std::size_t, std::less<>> m_serviceCounts;
    std::map<std::string, std::size_t, std::less<>> m_serviceCaps;
    bool m_writeFault = false;

    // Staged, not yet committed, in the order they were made; m_stageMutex guards them.
    mutable std::mutex m_stageMutex;
    std::deque<StagedOp> m_staged;
    std::size_t m_stagedEvents = 0;
    std::int64_t m_pendingDropped = 0;
    std::condition_variable m_stageWake;
    bool m_stopCommitter = false;
    // One commit at a time (the committer thread, or a reader on its own thread).
    mutable std::mutex m_commitMutex;
    std::thread m_committer;
    std::int64_t m_droppedSinceLog = 0;
    bool m_dropLogged = false;
};

// A new random (version 4) UUID in lower case.
std::string NewUuid();

} // namespace CorvaneSDKSlim
