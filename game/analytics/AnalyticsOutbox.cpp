#include "game/analytics/AnalyticsOutbox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/core/OsRandom.h"
#include "engine/core/PrivateFiles.h"

namespace CorvaneSDKSlim {
namespace {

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
    OutboxStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr); }
    ~OutboxStatement() { sqlite3_finalize(m_s); }
    OutboxStatement(const OutboxStatement&) = delete;
    OutboxStatement& operator=(const OutboxStatement&) = delete;
    explicit operator bool() const { return m_s != nullptr; }
    OutboxStatement& Bind(int i, std::string_view text) {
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
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_s, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_s, col))) : std::string{};
    }

private:
    sqlite3_stmt* m_s = nullptr;
};

sqlite3* OpenOutboxDb(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    char* message = nullptr;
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
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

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

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::OpenInMemory(std::size_t cap) {
    std::string why;
    sqlite3* db = OpenOutboxDb(":memory:", why);
    return db ? std::unique_ptr<AnalyticsOutbox>(new AnalyticsOutbox(db, {}, cap)) : nullptr;
}

AnalyticsOutbox::AnalyticsOutbox(sqlite3* db, std::filesystem::path path, std::size_t cap)
    : m_db(db), m_path(std::move(path)), m_cap(cap) {
    OutboxStatement count(m_db, "SELECT COUNT(*) FROM events");
    if (count.Step() == SQLITE_ROW)
        m_count = static_cast<std::size_t>(count.Int(0));
}

AnalyticsOutbox::~AnalyticsOutbox() {
    sqlite3_close(m_db);
}

bool AnalyticsOutbox::Exec(const char* sql) const {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string AnalyticsOutbox::Append(std::string_view service, std::string_view body, std::int64_t createdMs) {
    std::string id = NewUuid();
    const std::lock_guard lock(m_mutex);
    // At the cap the insert and the drop of the oldest row are one commit.
    const bool full = m_count + 1 > m_cap;
    if (full)
        Exec("BEGIN");
    OutboxStatement insert(m_db, "INSERT INTO events (id, service, body, created_ms) VALUES (?, ?, ?, ?)");
    if (insert.Bind(1, id).Bind(2, service).Bind(3, body).Bind(4, createdMs).Step() != SQLITE_DONE) {
        engine::log::Error("analytics: an event of {} could not be queued in {}: {}", service,
                           m_path.empty() ? std::string("memory") : m_path.string(), sqlite3_errmsg(m_db));
        if (full)
            Exec("ROLLBACK");
        return {};
    }
    ++m_count;
    if (full) {
        DropOverCapLocked();
        Exec("COMMIT");
    }
    return id;
}

void AnalyticsOutbox::DropOverCapLocked() {
    const auto excess = static_cast<std::int64_t>(m_count - m_cap);
    OutboxStatement drop(m_db,
                         "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?)");
    drop.Bind(1, excess).Step();
    const auto dropped = static_cast<std::int64_t>(sqlite3_changes(m_db));
    OutboxStatement count(m_db, "INSERT INTO counters (name, value) VALUES (?, ?) "
                                "ON CONFLICT (name) DO UPDATE SET value = value + excluded.value");
    count.Bind(1, std::string_view(kDroppedOverCap)).Bind(2, dropped).Step();
    m_count -= static_cast<std::size_t>(dropped);
    // Said when dropping starts and then once per kDropLogEvery drops, not for every event.
    m_droppedSinceLog += dropped;
    if (!m_dropLogged || m_droppedSinceLog >= kDropLogEvery) {
        engine::log::Warn("analytics: the outbox is full ({} events); dropped the {} oldest ({} in all)",
                          m_cap, m_droppedSinceLog, CounterLocked(kDroppedOverCap));
        m_dropLogged = true;
        m_droppedSinceLog = 0;
    }
}

void AnalyticsOutbox::Cap(std::size_t cap) {
    const std::lock_guard lock(m_mutex);
    m_cap = cap;
    if (m_count > m_cap) {
        Exec("BEGIN");
        DropOverCapLocked();
        Exec("COMMIT");
    }
}

std::vector<OutboxEvent> AnalyticsOutbox::Oldest(std::string_view service, std::size_t limit) const {
    const std::lock_guard lock(m_mutex);
    OutboxStatement select(
        m_db, service.empty() ? "SELECT seq, id, service, body, created_ms FROM events ORDER BY seq LIMIT ?1"
                              : "SELECT seq, id, service, body, created_ms FROM events WHERE service = ?2 "
                                "ORDER BY seq LIMIT ?1");
    select.Bind(1, static_cast<std::int64_t>(limit));
    if (!service.empty())
        select.Bind(2, service);
    std::vector<OutboxEvent> out;
    while (select.Step() == SQLITE_ROW)
        out.push_back({select.Int(0), select.Text(1), select.Text(2), select.Text(3), select.Int(4)});
    return out;
}

std::size_t AnalyticsOutbox::Delete(std::span<const std::int64_t> seqs) {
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
    m_count -= std::min(m_count, deleted);
    return deleted;
}

std::size_t AnalyticsOutbox::Count(std::string_view service) const {
    const std::lock_guard lock(m_mutex);
    if (service.empty())
        return m_count;
    OutboxStatement count(m_db, "SELECT COUNT(*) FROM events WHERE service = ?");
    return count.Bind(1, service).Step() == SQLITE_ROW ? static_cast<std::size_t>(count.Int(0)) : 0;
}

std::vector<std::pair<std::string, std::size_t>> AnalyticsOutbox::Services() const {
    const std::lock_guard lock(m_mutex);
    OutboxStatement select(m_db, "SELECT service, COUNT(*) FROM events GROUP BY service ORDER BY service");
    std::vector<std::pair<std::string, std::size_t>> out;
    while (select.Step() == SQLITE_ROW)
        out.emplace_back(select.Text(0), static_cast<std::size_t>(select.Int(1)));
    return out;
}

void AnalyticsOutbox::AddToCounter(std::string_view name, std::int64_t amount) {
    const std::lock_guard lock(m_mutex);
    OutboxStatement count(m_db, "INSERT INTO counters (name, value) VALUES (?, ?) "
                                "ON CONFLICT (name) DO UPDATE SET value = value + excluded.value");
    count.Bind(1, name).Bind(2, amount).Step();
}

std::int64_t AnalyticsOutbox::Counter(std::string_view name) const {
    const std::lock_guard lock(m_mutex);
    return CounterLocked(name);
}

std::int64_t AnalyticsOutbox::CounterLocked(std::string_view name) const {
    OutboxStatement select(m_db, "SELECT value FROM counters WHERE name = ?");
    return select.Bind(1, name).Step() == SQLITE_ROW ? select.Int(0) : 0;
}

std::optional<std::string> AnalyticsOutbox::Meta(std::string_view key) const {
    const std::lock_guard lock(m_mutex);
    OutboxStatement select(m_db, "SELECT value FROM meta WHERE key = ?");
    if (select.Bind(1, key).Step() == SQLITE_ROW)
        return select.Text(0);
    return std::nullopt;
}

void AnalyticsOutbox::Meta(std::string_view key, std::string_view value) {
    const std::lock_guard lock(m_mutex);
    OutboxStatement upsert(m_db, "INSERT INTO meta (key, value) VALUES (?, ?) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    upsert.Bind(1, key).Bind(2, value).Step();
}

} // namespace CorvaneSDKSlim
