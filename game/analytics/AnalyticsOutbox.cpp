/*
 * Queues analytics events in a SQLite database, on disk or in memory, until a caller deletes them.
 * Writers only put an operation in a staged list under m_stageMutex; a committer thread gathers
 * the list and writes it in one transaction. Queries for events, counts, counters and meta values
 * commit the staged list first, so they see what was just added. Where locks nest, the order is
 * m_commitMutex, then m_mutex for the database and its cached counts, then m_stageMutex. A failed
 * write puts the batch back in the list, and events beyond a service's cap are dropped oldest
 * first and counted.
 */
#include "game/analytics/AnalyticsOutbox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/FileWrites.h"
#include "engine/core/Log.h"
#include "engine/core/OsRandom.h"
#include "engine/core/PrivateFiles.h"

namespace CorvaneSDKSlim {
namespace {

// Runs at each open, so every statement has to tolerate tables that already exist. AUTOINCREMENT
// keeps seq rising and never reuses a deleted number, so seq order is the order of insertion and
// an old seq cannot come to mean a newer event.
constexpr const char* kOutboxSchema = R"sql(
CREATE TABLE IF NOT EXISTS events (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  service TEXT NOT NULL,
  body TEXT NOT NULL,
  created_ms INTEGER NOT NULL
) STRICT;
CREATE INDEX IF NOT EXISTS events_by_service ON events (service, seq);
CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL) STRICT;
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL) STRICT;
)sql";

// A prepared statement that finalizes itself.
class OutboxStatement {
public:
    // A failed prepare leaves m_s null; Step then answers SQLITE_ERROR, so callers need to check
    // just the result of Step.
    OutboxStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr); }
    ~OutboxStatement() { sqlite3_finalize(m_s); }
    OutboxStatement(const OutboxStatement&) = delete;
    OutboxStatement& operator=(const OutboxStatement&) = delete;
    explicit operator bool() const { return m_s != nullptr; }
    OutboxStatement& Bind(int i, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view may die after the call. The
        // length is passed because a string_view need not end in a zero. Parameters count from 1,
        // result columns from 0.
        sqlite3_bind_text(m_s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    OutboxStatement& Bind(int i, std::int64_t value) {
        sqlite3_bind_int64(m_s, i, value);
        return *this;
    }
    int Step() { return m_s ? sqlite3_step(m_s) : SQLITE_ERROR; }
    std::int64_t Int(int col) const { return sqlite3_column_int64(m_s, col); }
    std::string Text(int col) const {
        // The pointer belongs to SQLite and lasts until the next step, hence the copy. Asking for
        // the text before the byte count makes the count fit the converted text. NULL becomes an
        // empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_s, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_s, col))) : std::string{};
    }

private:
    sqlite3_stmt* m_s = nullptr;
};

// Returns an open connection that the caller must close, or null with the reason in error.
sqlite3* OpenOutboxDb(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; it carries the message and
        // still has to be closed.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to two seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db, 2000);
    // Every commit, an explicit one or a single statement's, tells the hosts that copy files.
    sqlite3_commit_hook(
        db,
        [](void*) {
            engine::NoteFileCommit();
            // Zero lets the commit go on; any other value would turn it into a rollback.
            return 0;
        },
        nullptr);
    char* message = nullptr;
    // With a write-ahead log and NORMAL, commits do not each wait for a disk sync. A power cut may
    // lose the latest commits but does not corrupt the file.
    const std::string setup =
        std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") + kOutboxSchema;
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "the schema could not be made";
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

} // namespace

std::string NewUuid() {
    unsigned char b[16];
    if (!engine::OsRandomBytes(b, sizeof b))
        for (auto& c : b) // no system source: still unique enough within one queue
            c = static_cast<unsigned char>(std::rand());
    // Sets the version 4 and variant bits of a random UUID: 0xAB in byte 6 becomes 0x4B, and 0xFF
    // in byte 8 becomes 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    // 32 hex digits, 4 dashes and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

// Returns null with error filled in when the path is a link or the database cannot be opened. The
// returned outbox owns the connection and closes it when destroyed.
std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::Open(const std::filesystem::path& dataDir,
                                                       std::string& error, std::size_t cap) {
    std::error_code ec;
    engine::CreatePrivateDirectories(dataDir, ec);
    const std::filesystem::path path = dataDir / kFileName;
    // Made here first, 0600 and never through a link; SQLite gives its journal the same mode.
    if (engine::TouchPrivateFile(path) == engine::PrivateFile::Link) {
        error = "the analytics outbox " + path.string() + " is a symbolic link, which is not followed";
        return nullptr;
    }
    std::string why;
    sqlite3* db = OpenOutboxDb(path.string(), why);
    if (!db) {
        error = "the analytics outbox " + path.string() + " cannot be used: " + why;
        return nullptr;
    }
    return std::unique_ptr<AnalyticsOutbox>(new AnalyticsOutbox(db, path, cap));
}

// The empty path marks an outbox without a file; the write error message then says "memory".
std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::OpenInMemory(std::size_t cap) {
    std::string why;
    sqlite3* db = OpenOutboxDb(":memory:", why);
    return db ? std::unique_ptr<AnalyticsOutbox>(new AnalyticsOutbox(db, {}, cap)) : nullptr;
}

AnalyticsOutbox::AnalyticsOutbox(sqlite3* db, std::filesystem::path path, std::size_t cap)
    : m_db(db), m_path(std::move(path)), m_cap(cap) {
    // Needs no lock here, since the committer does not run yet. The thread starts last because it
    // uses the other members at once.
    RecountLocked();
    m_committer = std::thread([this] { RunCommitter(); });
}

// Rebuilds the cached totals from the table. Called where they can no longer be trusted to match
// it, such as after a rollback. Once the committer runs, the caller must hold m_mutex.
void AnalyticsOutbox::RecountLocked() {
    m_serviceCounts.clear();
    m_count = 0;
    OutboxStatement count(m_db, "SELECT service, COUNT(*) FROM events GROUP BY service");
    while (count.Step() == SQLITE_ROW) {
        const auto n = static_cast<std::size_t>(count.Int(1));
        m_serviceCounts[count.Text(0)] = n;
        m_count += n;
    }
}

std::size_t AnalyticsOutbox::CapOfLocked(std::string_view service) const {
    const auto it = m_serviceCaps.find(service);
    return it == m_serviceCaps.end() ? m_cap : it->second;
}

std::size_t AnalyticsOutbox::CapOf(std::string_view service) const {
    const std::lock_guard lock(m_mutex);
    return CapOfLocked(service);
}

// Gives one service its own cap in place of the shared one and trims its written rows at once.
// Events still staged are trimmed when their batch is written.
void AnalyticsOutbox::ServiceCap(std::string_view service, std::size_t cap) {
    const std::lock_guard lock(m_mutex);
    m_serviceCaps[std::string(service)] = cap;
    const auto it = m_serviceCounts.find(service);
    if (it != m_serviceCounts.end() && it->second > cap) {
        // One transaction, so the deleted rows and the drop counter change together.
        Exec("BEGIN");
        DropOverCapLocked(it->first);
        Exec("COMMIT");
    }
}

AnalyticsOutbox::~AnalyticsOutbox() {
    {
        const std::lock_guard lock(m_stageMutex);
        // Set under the mutex so the committer cannot miss it between testing the flag and going
        // to sleep.
        m_stopCommitter = true;
    }
    m_stageWake.notify_all();
    m_committer.join();
    // The committer leaves its loop without writing, so what is still staged is written here,
    // after the join and before the connection closes.
    if (!CommitStaged())
        engine::log::Error("analytics: {} event(s) could not be written to the outbox before it closed",
                           PendingCount());
    sqlite3_close(m_db);
}

bool AnalyticsOutbox::Exec(const char* sql) const {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Returns before anything is written. The id is made here so the caller has it at once; the 0 is a
// placeholder, as the insert assigns the real seq.
std::string AnalyticsOutbox::Append(std::string_view service, std::string_view body, std::int64_t createdMs) {
    std::string id = NewUuid();
    Stage({StagedOp::Kind::Append, {0, id, std::string(service), std::string(body), createdMs}, {}, {}});
    return id;
}

void AnalyticsOutbox::Stage(StagedOp op) {
    bool first = false;
    {
        const std::lock_guard lock(m_stageMutex);
        // Only events count towards the limit, not meta changes. m_stagedEvents still includes
        // events a running commit has taken out of the list, so the search below may find none to
        // drop.
        if (op.kind == StagedOp::Kind::Append && m_stagedEvents >= kMaxPending) {
            // The file has refused writes for long: the oldest waiting event goes, counted.
            const auto oldest = std::find_if(m_staged.begin(), m_staged.end(), [](const StagedOp& o) {
                return o.kind == StagedOp::Kind::Append;
            });
            if (oldest != m_staged.end()) {
                m_staged.erase(oldest);
                --m_stagedEvents;
                ++m_pendingDropped;
            }
        }
        if (op.kind == StagedOp::Kind::Append)
            ++m_stagedEvents;
        // Waking the committer is needed only when the list was empty; later operations join the
        // batch it is already gathering.
        first = m_staged.empty();
        m_staged.push_back(std::move(op));
    }
    if (first)
        m_stageWake.notify_one();
}

void AnalyticsOutbox::RunCommitter() {
    std::unique_lock lock(m_stageMutex);
    while (!m_stopCommitter) {
        m_stageWake.wait(lock, [this] { return m_stopCommitter || !m_staged.empty(); });
        // Gathers what comes in the next moment into the same commit.
        m_stageWake.wait_for(lock, kCommitDelay, [this] { return m_stopCommitter; });
        if (m_stopCommitter)
            break;
        // CommitStaged takes m_stageMutex itself, so holding it here would deadlock; releasing it
        // also lets Append go on during the disk write.
        lock.unlock();
        const bool written = CommitStaged();
        lock.lock();
        // A file that refuses writes is tried again once a second.
        if (!written)
            m_stageWake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopCommitter; });
    }
}

// Writes the whole staged list or none of it. True means nothing is left from the batch, also when
// there was nothing to write; false means the operations are back in the list. Runs on the
// committer's thread or on that of a reader.
bool AnalyticsOutbox::CommitStaged() {
    // Held to the end, so a second caller waits for the batch instead of finding an empty list
    // while the events are in neither the list nor the table.
    const std::lock_guard commit(m_commitMutex);
    std::deque<StagedOp> ops;
    std::int64_t lostWhileRefused = 0;
    {
        const std::lock_guard lock(m_stageMutex);
        ops.swap(m_staged);
        // Copied, not cleared: the number is subtracted only after the commit. With 3 copied and 2
        // more lost during the write, 5 - 3 leaves 2 for the next batch.
        lostWhileRefused = m_pendingDropped;
    }
    if (ops.empty())
        return true;
    const std::lock_guard lock(m_mutex);
    bool ok = Exec("BEGIN");
    std::set<std::string, std::less<>> grown;
    // Operations run in staging order, so a value set and then deleted under one key ends up
    // deleted. The first failure stops the batch.
    for (const StagedOp& op : ops) {
        if (!ok)
            break;
        if (op.kind == StagedOp::Kind::Append) {
            OutboxStatement insert(m_db,
                                   "INSERT INTO events (id, service, body, created_ms) VALUES (?, ?, ?, ?)");
            ok = insert.Bind(1, op.event.id)
                     .Bind(2, op.event.service)
                     .Bind(3, op.event.body)
                     .Bind(4, op.event.createdMs)
                     .Step() == SQLITE_DONE;
            if (ok) {
                // Raised before the commit because DropOverCapLocked compares these counts with
                // the cap; the recount after a rollback takes the additions back.
                ++m_count;
                ++m_serviceCounts[op.event.service];
                grown.insert(op.event.service);
            }
        } else if (op.kind == StagedOp::Kind::Meta) {
            OutboxStatement upsert(m_db, "INSERT INTO meta (key, value) VALUES (?, ?) "
                                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
            ok = upsert.Bind(1, op.key).Bind(2, op.value).Step() == SQLITE_DONE;
        } else {
            OutboxStatement remove(m_db, "DELETE FROM meta WHERE key = ?");
            ok = remove.Bind(1, op.key).Step() == SQLITE_DONE;
        }
    }
    // Past a cap the oldest rows go in the same commit as the new ones.
    for (const std::string& service : grown)
        if (ok)
            DropOverCapLocked(service);
    if (ok && lostWhileRefused > 0) {
        OutboxStatement count(m_db, "INSERT INTO counters (name, value) VALUES (?, ?) "
                                    "ON CONFLICT (name) DO UPDATE SET value = value + excluded.value");
        ok = count.Bind(1, std::string_view(kDroppedOverCap)).Bind(2, lostWhileRefused).Step() == SQLITE_DONE;
    }
    if (ok)
        ok = Exec("COMMIT");
    if (!ok) {
        // Read before the ROLLBACK, which would replace the message with its own result.
        const std::string why = sqlite3_errmsg(m_db);
        Exec("ROLLBACK");
        RecountLocked();
        {
            // Back in front of what came meanwhile, so the order stays the order of making.
            const std::lock_guard stage(m_stageMutex);
            // Walks backwards because each push goes to the front: with A, B in the batch and C
            // staged since, pushing B and then A gives A, B, C. m_stagedEvents stays as it is,
            // since it never stopped counting them.
            for (auto it = ops.rbegin(); it != ops.rend(); ++it)
                m_staged.push_front(std::move(*it));
        }
        // Logged at the first failure only, as the retries would repeat it; m_writeFault is
        // cleared by the next batch that succeeds.
        if (!m_writeFault)
            engine::log::Error("analytics: events cannot be queued in {} ({}); they are kept in memory and "
                               "written when it works again",
                               m_path.empty() ? std::string("memory") : m_path.string(), why);
        m_writeFault = true;
        return false;
    }
    std::size_t written = 0;
    for (const StagedOp& op : ops)
        written += op.kind == StagedOp::Kind::Append;
    {
        const std::lock_guard stage(m_stageMutex);
        // The min keeps the unsigned count from wrapping below zero.
        m_stagedEvents -= std::min(m_stagedEvents, written);
        m_pendingDropped -= lostWhileRefused;
    }
    if (m_writeFault) {
        engine::log::Info(
            "analytics: the outbox can be written again; the {} event(s) kept are queued{}", written,
            lostWhileRefused ? fmt::format(", {} more were lost while it could not", lostWhileRefused)
                             : std::string());
        m_writeFault = false;
    }
    return true;
}

// Tries at once on the caller's thread, without waiting for the committer's next attempt.
bool AnalyticsOutbox::RetryPending() {
    return CommitStaged();
}

std::size_t AnalyticsOutbox::PendingCount() const {
    // Waits for a running commit, so events being written are not reported as pending.
    const std::lock_guard commit(m_commitMutex);
    const std::lock_guard lock(m_stageMutex);
    return m_stagedEvents;
}

// A failed write is not reported: the reader then sees what the database already holds, and the
// rest stays staged.
void AnalyticsOutbox::Committed() const {
    // The staged events are part of the queue; a reader sees them, so they are written first.
    const_cast<AnalyticsOutbox*>(this)->CommitStaged();
}

// Deletes the service's oldest rows down to its cap. The caller holds m_mutex and has begun a
// transaction. With 105 rows and a cap of 100, the 5 lowest seq values go.
void AnalyticsOutbox::DropOverCapLocked(const std::string& service) {
    std::size_t& held = m_serviceCounts[service];
    const std::size_t cap = CapOfLocked(service);
    if (held <= cap)
        return;
    const auto excess = static_cast<std::int64_t>(held - cap);
    OutboxStatement drop(m_db, "DELETE FROM events WHERE seq IN (SELECT seq FROM events WHERE service = ?2 "
                               "ORDER BY seq LIMIT ?1)");
    drop.Bind(1, excess).Bind(2, service).Step();
    // Has to be read before the counter statement below, which overwrites it.
    const auto dropped = static_cast<std::int64_t>(sqlite3_changes(m_db));
    OutboxStatement count(m_db, "INSERT INTO counters (name, value) VALUES (?, ?) "
                                "ON CONFLICT (name) DO UPDATE SET value = value + excluded.value");
    count.Bind(1, std::string_view(kDroppedOverCap)).Bind(2, dropped).Step();
    m_count -= std::min(m_count, static_cast<std::size_t>(dropped));
    held -= std::min(held, static_cast<std::size_t>(dropped));
    // Said when dropping starts and then once per kDropLogEvery drops, not for every event.
    m_droppedSinceLog += dropped;
    // The first figure logged covers drops since the last message; the total comes from the
    // counters table, so in a file it carries on across runs and already includes this drop.
    if (!m_dropLogged || m_droppedSinceLog >= kDropLogEvery) {
        engine::log::Warn(
            "analytics: the outbox holds {} events of {}, its cap; dropped the {} oldest ({} in "
            "all)",
            cap, service, m_droppedSinceLog, CounterLocked(kDroppedOverCap));
        m_dropLogged = true;
        m_droppedSinceLog = 0;
    }
}

// Changes the shared cap; services with a cap of their own keep it. Trimming alters counts of
// existing map entries but adds or removes none, so the loop's iterators stay valid.
void AnalyticsOutbox::Cap(std::size_t cap) {
    const std::lock_guard lock(m_mutex);
    m_cap = cap;
    Exec("BEGIN");
    for (const auto& [service, held] : m_serviceCounts)
        if (held > CapOfLocked(service))
            DropOverCapLocked(service);
    Exec("COMMIT");
}

// Returns up to limit events in order of insertion, of all services when service is empty. The
// rows stay queued until Delete is given their seq values.
std::vector<OutboxEvent> AnalyticsOutbox::Oldest(std::string_view service, std::size_t limit) const {
    Committed();
    const std::lock_guard lock(m_mutex);
    OutboxStatement select(
        m_db, service.empty() ? "SELECT seq, id, service, body, created_ms FROM events ORDER BY seq LIMIT ?1"
                              : "SELECT seq, id, service, body, created_ms FROM events WHERE service = ?2 "
                                "ORDER BY seq LIMIT ?1");
    // Numbered parameters let the limit be ?1 in both queries, while ?2 exists only in the one
    // that filters by service.
    select.Bind(1, static_cast<std::int64_t>(limit));
    if (!service.empty())
        select.Bind(2, service);
    std::vector<OutboxEvent> out;
    while (select.Step() == SQLITE_ROW)
        out.push_back({select.Int(0), select.Text(1), select.Text(2), select.Text(3), select.Int(4)});
    return out;
}

// Returns how many rows really went: an unknown or repeated seq adds 0. If the commit fails the
// rows stay and the result is 0, so the same events can be read again.
std::size_t AnalyticsOutbox::Delete(std::span<const std::int64_t> seqs) {
    Committed();
    const std::lock_guard lock(m_mutex);
    Exec("BEGIN");
    std::size_t deleted = 0;
    for (const std::int64_t seq : seqs) {
        OutboxStatement one(m_db, "DELETE FROM events WHERE seq = ?");
        if (one.Bind(1, seq).Step() == SQLITE_DONE)
            deleted += static_cast<std::size_t>(sqlite3_changes(m_db));
    }
    if (!Exec("COMMIT")) {
        engine::log::Error("analytics: sent events could not be removed from the outbox: {}",
                           sqlite3_errmsg(m_db));
        Exec("ROLLBACK");
        return 0;
    }
    // A seq does not tell which service lost a row, so the counts are read anew.
    RecountLocked();
    return deleted;
}

std::size_t AnalyticsOutbox::Count(std::string_view service) const {
    Committed();
    const std::lock_guard lock(m_mutex);
    if (service.empty())
        return m_count;
    OutboxStatement count(m_db, "SELECT COUNT(*) FROM events WHERE service = ?");
    return count.Bind(1, service).Step() == SQLITE_ROW ? static_cast<std::size_t>(count.Int(0)) : 0;
}

// Sorted by name; a service with no queued events does not appear.
std::vector<std::pair<std::string, std::size_t>> AnalyticsOutbox::Services() const {
    Committed();
    const std::lock_guard lock(m_mutex);
    OutboxStatement select(m_db, "SELECT service, COUNT(*) FROM events GROUP BY service ORDER BY service");
    std::vector<std::pair<std::string, std::size_t>> out;
    while (select.Step() == SQLITE_ROW)
        out.emplace_back(select.Text(0), static_cast<std::size_t>(select.Int(1)));
    return out;
}

// Written directly, not staged. A missing counter starts at the amount: adding 5 and then 3 gives
// 8.
void AnalyticsOutbox::AddToCounter(std::string_view name, std::int64_t amount) {
    const std::lock_guard lock(m_mutex);
    OutboxStatement count(m_db, "INSERT INTO counters (name, value) VALUES (?, ?) "
                                "ON CONFLICT (name) DO UPDATE SET value = value + excluded.value");
    count.Bind(1, name).Bind(2, amount).Step();
}

std::int64_t AnalyticsOutbox::Counter(std::string_view name) const {
    Committed();
    const std::lock_guard lock(m_mutex);
    return CounterLocked(name);
}

// For callers that already hold m_mutex, such as DropOverCapLocked; Counter would lock it again. A
// counter that was never written reads as 0.
std::int64_t AnalyticsOutbox::CounterLocked(std::string_view name) const {
    OutboxStatement select(m_db, "SELECT value FROM counters WHERE name = ?");
    return select.Bind(1, name).Step() == SQLITE_ROW ? select.Int(0) : 0;
}

// No value means the key is absent, which differs from a stored empty string.
std::optional<std::string> AnalyticsOutbox::Meta(std::string_view key) const {
    Committed();
    const std::lock_guard lock(m_mutex);
    OutboxStatement select(m_db, "SELECT value FROM meta WHERE key = ?");
    if (select.Bind(1, key).Step() == SQLITE_ROW)
        return select.Text(0);
    return std::nullopt;
}

// Staged like the events, so it keeps its place among them; a later value for the same key
// replaces the earlier one.
void AnalyticsOutbox::Meta(std::string_view key, std::string_view value) {
    Stage({StagedOp::Kind::Meta, {}, std::string(key), std::string(value)});
}

} // namespace CorvaneSDKSlim

namespace CorvaneSDKSlim {

// Goes through the same list as the setter, so a deletion cannot overtake a value set before it.
// Deleting an absent key does nothing.
void AnalyticsOutbox::DeleteMeta(std::string_view key) {
    Stage({StagedOp::Kind::DeleteMeta, {}, std::string(key), {}});
}

} // namespace CorvaneSDKSlim
