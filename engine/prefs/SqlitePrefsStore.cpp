#include "engine/prefs/SqlitePrefsStore.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/prefs/DamagedSave.h"
#include "engine/prefs/PrefsValueText.h"
#include "engine/prefs/WalCheckpointer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The type column holds PrefsValueType; the check keeps every row readable as its type. A float
// NaN is stored as NULL, since SQLite turns a NaN it is given into NULL anyway.
constexpr const char* kCreateTable = "CREATE TABLE prefs (\n"
                                     "  key TEXT PRIMARY KEY NOT NULL,\n"
                                     "  type INTEGER NOT NULL,\n"
                                     "  value ANY,\n"
                                     "  CHECK ((type = 0 AND typeof(value) = 'integer'\n"
                                     "            AND value BETWEEN -2147483648 AND 2147483647)\n"
                                     "      OR (type = 1 AND typeof(value) IN ('real', 'null'))\n"
                                     "      OR (type = 2 AND typeof(value) = 'text'))\n"
                                     ") STRICT, WITHOUT ROWID";
constexpr int kSchemaVersion = 1;
// A write that meets a lock held by another program (the sqlite3 shell, say) waits this long
// rather than losing the value. Our own checkpoints never take the write lock.
constexpr int kBusyTimeoutMs = 1000;
// SQLite's own default, for when it checkpoints inside commits.
constexpr int kSqliteCheckpointFrames = 1000;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

enum class Verdict { Ok, Damaged, Failed };

struct Checked {
    Verdict verdict = Verdict::Ok;
    std::string reason; // completes "the save PATH ..."
    Connection db;
};

Checked Fail(Verdict verdict, std::string reason) {
    return {verdict, std::move(reason), nullptr};
}

// Faults of the file itself, which a fresh file cures; anything else (a full disk, a lock held by
// another program, an I/O error) may pass, and must not cost the player the save.
Checked FromCode(int rc, const std::string& message) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return Fail(Verdict::Damaged, "is not a database (" + message + ")");
    case SQLITE_CORRUPT:
        return Fail(Verdict::Damaged, "is damaged (" + message + ")");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Fail(Verdict::Damaged, "cannot be opened (" + message + ")");
    default:
        return Fail(Verdict::Failed, "cannot be used (" + message + ")");
    }
}

Checked FromDb(sqlite3* db) {
    return FromCode(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

// Runs `sql` and hands each row to `row`; returns the SQLite result code.
template <class Row>
int Query(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement s(raw);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        row(s.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// A file passes when it is whole and holds nothing (a new file) or exactly the prefs table as we
// create it; `empty` tells which.
Checked CheckFile(Connection db, bool& empty) {
    std::string problem;
    int rc = Query(db.get(), "PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        if (problem.empty())
            problem = ColumnText(s, 0);
    });
    if (rc != SQLITE_OK)
        return FromDb(db.get());
    if (problem != "ok")
        return Fail(Verdict::Damaged, "is damaged (integrity check: " + problem + ")");

    int objects = 0;
    std::string foreign;
    bool ours = false;
    rc = Query(db.get(), "SELECT type, name, sql FROM sqlite_schema", [&](sqlite3_stmt* s) {
        ++objects;
        if (ColumnText(s, 0) == "table" && ColumnText(s, 1) == "prefs" && ColumnText(s, 2) == kCreateTable)
            ours = true;
        else if (foreign.empty())
            foreign = ColumnText(s, 0) + " \"" + ColumnText(s, 1) + "\"";
    });
    if (rc != SQLITE_OK)
        return FromDb(db.get());
    if (!foreign.empty() || (objects > 0 && !ours))
        return Fail(Verdict::Damaged, "does not hold bouncetrack's preferences (unexpected " + foreign + ")");
    empty = objects == 0;
    return {Verdict::Ok, {}, std::move(db)};
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Opens the file and checks it before anything is written to it, so that a damaged file is moved
// aside exactly as it was found.
Checked OpenFile(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK)
        return FromCode(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    // Closing must not checkpoint a WAL into a file that turns out to be damaged.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        return Fail(Verdict::Damaged, "cannot be opened for writing");

    bool empty = false;
    Checked checked = CheckFile(std::move(db), empty);
    if (checked.verdict != Verdict::Ok)
        return checked;
    sqlite3* c = checked.db.get();

    std::string mode;
    if (Query(c, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); }) != SQLITE_OK)
        return FromDb(c);
    if (mode != "wal")
        return Fail(Verdict::Failed, "cannot use a write-ahead journal (journal mode " + mode + ")");
    if (Exec(c, "PRAGMA synchronous=NORMAL") != SQLITE_OK)
        return FromDb(c);
    if (empty) {
        const std::string create =
            fmt::format("BEGIN; {}; PRAGMA user_version={}; COMMIT", kCreateTable, kSchemaVersion);
        if (Exec(c, create.c_str()) != SQLITE_OK)
            return FromDb(c);
    }
    sqlite3_busy_timeout(c, kBusyTimeoutMs);
    sqlite3_db_config(c, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return checked;
}

std::optional<PrefsValueType> TypeFromCode(int code) {
    if (code < 0 || code > static_cast<int>(PrefsValueType::String))
        return std::nullopt;
    return static_cast<PrefsValueType>(code);
}

std::string_view TypeNameOfCode(int code) {
    const auto type = TypeFromCode(code);
    return type ? PrefsTypeName(*type) : std::string_view("an unknown type");
}

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty view may carry one.
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

bool ReadInt(sqlite3_stmt* s, int column, int& out) {
    if (sqlite3_column_type(s, column) != SQLITE_INTEGER)
        return false;
    const sqlite3_int64 v = sqlite3_column_int64(s, column);
    if (v < INT_MIN || v > INT_MAX)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadFloat(sqlite3_stmt* s, int column, float& out) {
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_NULL:
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    case SQLITE_FLOAT:
        // Every float is exact as a double, so the narrowing gives back the float that was set.
        out = static_cast<float>(sqlite3_column_double(s, column));
        return true;
    default:
        return false;
    }
}

bool ReadString(sqlite3_stmt* s, int column, std::string& out) {
    if (sqlite3_column_type(s, column) != SQLITE_TEXT)
        return false;
    out = ColumnText(s, column);
    return true;
}

} // namespace

struct SqlitePrefsStore::Statements {
    Statement get, upsert, has, remove, removeAll, list;
};

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, std::filesystem::path path, std::optional<DataDirLock> lock)
    : m_db(db), m_path(std::move(path)), m_lock(std::move(lock)),
      m_statements(std::make_unique<Statements>()) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    // The checkpoint thread goes first; the last connection to close checkpoints what is left and
    // removes the WAL; the lock is released after that, with the members.
    sqlite3_wal_hook(m_db, nullptr, nullptr);
    m_checkpointer.reset();
    m_statements.reset();
    sqlite3_close_v2(m_db);
}

bool SqlitePrefsStore::Prepare(std::string& error) {
    const auto prepare = [&](Statement& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            error = fmt::format("the save {} cannot be used ({})", m_path.string(), sqlite3_errmsg(m_db));
            return false;
        }
        out.reset(raw);
        return true;
    };
    auto& s = *m_statements;
    return prepare(s.get, "SELECT type, value FROM prefs WHERE key = ?1") &&
           prepare(s.upsert,
                   "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prepare(s.has, "SELECT 1 FROM prefs WHERE key = ?1") &&
           prepare(s.remove, "DELETE FROM prefs WHERE key = ?1") &&
           prepare(s.removeAll, "DELETE FROM prefs") &&
           prepare(s.list, "SELECT key, type, value FROM prefs ORDER BY key");
}

void SqlitePrefsStore::StartCheckpointer(const Options& options) {
    if (!options.backgroundCheckpoints) {
        sqlite3_wal_autocheckpoint(m_db, kSqliteCheckpointFrames);
        return;
    }
    sqlite3_wal_autocheckpoint(m_db, 0);
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(m_path.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK || Exec(raw, "PRAGMA synchronous=NORMAL") != SQLITE_OK) {
        // Without the thread the WAL would grow without end; SQLite's own checkpoint keeps it in
        // bounds at the price of the odd slow write.
        log::Warn("prefs: no background checkpoints for {} ({}); checkpointing on commit", m_path.string(),
                  raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        sqlite3_wal_autocheckpoint(m_db, kSqliteCheckpointFrames);
        return;
    }
    sqlite3_wal_autocheckpoint(raw, 0);
    m_checkpointer =
        std::make_unique<WalCheckpointer>(db.release(), options.checkpointFrames, options.checkpointPeriod);
    sqlite3_wal_hook(m_db, &SqlitePrefsStore::OnWalCommit, this);
}

int SqlitePrefsStore::OnWalCommit(void* self, sqlite3*, const char*, int walFrames) {
    static_cast<SqlitePrefsStore*>(self)->m_checkpointer->OnCommit(walFrames);
    return SQLITE_OK;
}

PrefsStore::OpenResult SqlitePrefsStore::Open(const std::filesystem::path& dataDir, const Options& options) {
    OpenResult result;
    if (dataDir.empty()) {
        result.error = "no folder for the save: set HOME or XDG_DATA_HOME, or pass --data-dir";
        return result;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        result.error = fmt::format("cannot create the data folder {}: {}", dataDir.string(), ec.message());
        return result;
    }
    // The lock comes first: a running instance's file must never be judged, let alone moved.
    std::optional<DataDirLock> lock = DataDirLock::Acquire(dataDir, result.error);
    if (!lock)
        return result;

    const fs::path file = dataDir / kFileName;
    Checked checked = OpenFile(file);
    if (checked.verdict == Verdict::Damaged) {
        const std::string damage = checked.reason;
        result.error = fmt::format("the save {} {}", file.string(), damage);
        std::string moveError;
        const auto moved = MoveDamagedAside(file, std::time(nullptr), moveError);
        if (!moved) {
            result.error += "; " + moveError;
            return result;
        }
        checked = OpenFile(file);
        if (checked.verdict != Verdict::Ok) {
            result.error +=
                fmt::format("; it was moved to {}, but a fresh save {}", moved->string(), checked.reason);
            return result;
        }
        result.notice = fmt::format("The save {} {}; it was moved to {} and a fresh save was started.",
                                    file.string(), damage, moved->string());
    }
    if (checked.verdict != Verdict::Ok) {
        result.error = fmt::format("the save {} {}", file.string(), checked.reason);
        return result;
    }

    std::unique_ptr<SqlitePrefsStore> store(
        new SqlitePrefsStore(checked.db.release(), file, std::move(lock)));
    if (!store->Prepare(result.error)) {
        result.notice.clear();
        return result;
    }
    store->StartCheckpointer(options);
    result.store = std::move(store);
    return result;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenInMemory() {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX;
    Connection db(sqlite3_open_v2(":memory:", &raw, flags, nullptr) == SQLITE_OK ? raw : nullptr);
    if (!db) {
        sqlite3_close_v2(raw);
        return nullptr;
    }
    if (Exec(db.get(), kCreateTable) != SQLITE_OK)
        return nullptr;
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db.release(), {}, std::nullopt));
    std::string error;
    if (!store->Prepare(error))
        return nullptr;
    return store;
}

template <class Read>
bool SqlitePrefsStore::Lookup(std::string_view key, PrefsValueType wanted, Read&& read) const {
    sqlite3_stmt* s = m_statements->get.get();
    BindText(s, 1, key);
    bool found = false;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const int type = sqlite3_column_int(s, 0);
        if (type != static_cast<int>(wanted))
            log::Warn("prefs: \"{}\" holds {}, not {}; the default is used", key, TypeNameOfCode(type),
                      PrefsTypeName(wanted));
        else if (!(found = read(s)))
            log::Warn("prefs: \"{}\" holds a value that is not {}; the default is used", key,
                      PrefsTypeName(wanted));
    } else if (rc != SQLITE_DONE) {
        log::Error("prefs: reading \"{}\" from {} failed: {}", key, m_path.string(), sqlite3_errmsg(m_db));
    }
    sqlite3_reset(s);
    return found;
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) const {
    int value = defaultValue;
    Lookup(key, PrefsValueType::Int, [&](sqlite3_stmt* s) { return ReadInt(s, 1, value); });
    return value;
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    Lookup(key, PrefsValueType::Float, [&](sqlite3_stmt* s) { return ReadFloat(s, 1, value); });
    return value;
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value;
    if (!Lookup(key, PrefsValueType::String, [&](sqlite3_stmt* s) { return ReadString(s, 1, value); }))
        value.assign(defaultValue);
    return value;
}

bool SqlitePrefsStore::Commit(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

void SqlitePrefsStore::WriteFailed(std::string_view action, std::string_view key) {
    m_lastError =
        fmt::format("{} \"{}\" in {} failed: {}", action, key, m_path.string(), sqlite3_errmsg(m_db));
    log::Error("prefs: {}", m_lastError);
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* s = m_statements->upsert.get();
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(PrefsValueType::Int));
    sqlite3_bind_int(s, 3, value);
    if (!Commit(s))
        WriteFailed("setting", key);
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* s = m_statements->upsert.get();
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(PrefsValueType::Float));
    if (std::isnan(value))
        sqlite3_bind_null(s, 3);
    else
        sqlite3_bind_double(s, 3, static_cast<double>(value));
    if (!Commit(s))
        WriteFailed("setting", key);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* s = m_statements->upsert.get();
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(PrefsValueType::String));
    BindText(s, 3, value);
    if (!Commit(s))
        WriteFailed("setting", key);
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    sqlite3_stmt* s = m_statements->has.get();
    BindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        log::Error("prefs: reading \"{}\" from {} failed: {}", key, m_path.string(), sqlite3_errmsg(m_db));
    sqlite3_reset(s);
    return rc == SQLITE_ROW;
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* s = m_statements->remove.get();
    BindText(s, 1, key);
    if (!Commit(s))
        WriteFailed("deleting", key);
}

void SqlitePrefsStore::DeleteAll() {
    if (Commit(m_statements->removeAll.get()))
        return;
    m_lastError = fmt::format("deleting every key in {} failed: {}", m_path.string(), sqlite3_errmsg(m_db));
    log::Error("prefs: {}", m_lastError);
}

std::vector<PrefsEntry> SqlitePrefsStore::List() const {
    std::vector<PrefsEntry> entries;
    sqlite3_stmt* s = m_statements->list.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        PrefsEntry e;
        e.key = ColumnText(s, 0);
        const auto type = TypeFromCode(sqlite3_column_int(s, 1));
        int i = 0;
        float f = 0;
        bool ok = type.has_value();
        if (ok) {
            e.type = *type;
            switch (*type) {
            case PrefsValueType::Int:
                ok = ReadInt(s, 2, i);
                e.value = std::to_string(i);
                break;
            case PrefsValueType::Float:
                ok = ReadFloat(s, 2, f);
                e.value = FormatPrefsFloat(f);
                break;
            case PrefsValueType::String:
                ok = ReadString(s, 2, e.value);
                break;
            }
        }
        if (ok)
            entries.push_back(std::move(e));
        else
            log::Warn("prefs: \"{}\" holds a value of no known type; left out of the list", e.key);
    }
    if (rc != SQLITE_DONE)
        log::Error("prefs: listing {} failed: {}", m_path.string(), sqlite3_errmsg(m_db));
    sqlite3_reset(s);
    return entries;
}

long long SqlitePrefsStore::CheckpointCount() const {
    return m_checkpointer ? m_checkpointer->Count() : 0;
}

bool SqlitePrefsStore::WaitUntilCheckpointed(std::chrono::milliseconds limit) const {
    return m_checkpointer && m_checkpointer->WaitUntilCaughtUp(limit);
}

} // namespace engine
