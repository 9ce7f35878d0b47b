#include "engine/prefs/SqlitePrefsStore.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/prefs/DamagedSave.h"
#include "engine/prefs/PrefsValueText.h"
#include "engine/prefs/SqliteMemory.h"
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
// rather than losing the value.
constexpr std::chrono::milliseconds kBusyTimeout{1000};
// Our checkpointer holds the write lock only for the moment it takes to start the WAL over (the
// frames committed since its copy, two syncs); a write meeting it yields the processor for up to
// this long, so it goes on the moment the lock is free, and only then sleeps.
constexpr std::chrono::milliseconds kBusyYielding{5};
// SQLite's own default, for when it checkpoints inside commits.
constexpr int kSqliteCheckpointFrames = 1000;
// The WAL is cut back to this size when it starts over (PRAGMA journal_size_limit).
constexpr int kWalSizeLimit = 1 << 20;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Open acts on this: Damaged has the file moved aside and a fresh one started, while Failed leaves
// the file in place and refuses the store.
enum class Verdict { Ok, Damaged, Failed };

// The connection is set once CheckFile has passed; Probe answers Ok without one.
struct Checked {
    Verdict verdict = Verdict::Ok;
    std::string reason; // completes "the save PATH ..."
    Connection db;
};

Checked Fail(Verdict verdict, std::string reason) {
    return {verdict, std::move(reason), nullptr};
}

// Only what SQLite proves wrong with the file itself is damage, which a fresh file cures. Anything
// else (no permission, a full disk, a lock held by another program, an I/O error, a disk that is
// not mounted) may pass, and must not cost the player the save: the file is left alone.
Checked FromCode(int rc, const std::string& message) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return Fail(Verdict::Damaged, "is not a database (" + message + ")");
    case SQLITE_CORRUPT:
        return Fail(Verdict::Damaged, "is damaged (" + message + ")");
    default:
        return Fail(Verdict::Failed, "cannot be used (" + message + ")");
    }
}

// Reads the connection's latest error, so it must be called before anything else is run on that
// connection.
Checked FromDb(sqlite3* db) {
    return FromCode(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

// Runs `sql` and hands each row to `row`; returns the SQLite result code.
template <class Row>
int Query(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Owning the statement from here finalizes it on each way out; after a failed prepare it is
    // null, which finalizing accepts.
    Statement s(raw);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        row(s.get());
    // The normal end of a statement is SQLITE_DONE, folded into SQLITE_OK so that callers test for
    // one value.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    // The text is fetched before its length, because sqlite3_column_bytes then counts the bytes of
    // that same UTF-8 text. Using the length keeps text with embedded zeros whole.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// A file passes when it is whole and holds nothing (a new file) or exactly the prefs table as we
// create it; `empty` tells which.
Checked CheckFile(Connection db, bool& empty) {
    // The connection is taken by value, so a file that fails a check is closed on return, before
    // the caller moves it.
    std::string problem;
    // A sound file gives the single row "ok"; otherwise there is a row for each problem, and the
    // first is enough for the message.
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
        // The stored SQL is compared character by character. Any edit to kCreateTable, even to its
        // spacing, would make existing saves count as foreign and be moved aside. A WITHOUT ROWID
        // table has no automatic index in the schema, so a good file has exactly one object.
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

// A missing file counts as 0 bytes, which lets Probe ask about a WAL that may not be there.
std::uintmax_t SizeOr0(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

std::string OpenErrorText(int err) {
    const bool denied = err == EACCES || err == EPERM || err == EROFS;
    return std::string(denied ? "cannot be opened for writing (" : "cannot be opened (") +
           std::strerror(err) + ")";
}

// The journal files beside a save (left by a run that was killed) must be as writable as the save:
// SQLite would take a read-only one and fail every write later, a root run's files used by another
// user, say.
Checked ProbeCompanions(const fs::path& file, int (*open)(const char*, int)) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion(file.string() + suffix);
        struct stat st {};
        if (::lstat(companion.c_str(), &st) != 0)
            continue;
        const int fd = open(companion.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        const int err = errno;
        std::string owner;
        if (st.st_uid != ::geteuid())
            owner = fmt::format(", as it belongs to another user (uid {})", st.st_uid);
        return Fail(Verdict::Failed, fmt::format("cannot be used: its journal {} {}{}", companion.string(),
                                                 OpenErrorText(err), owner));
    }
    return {};
}

// What the file system says before SQLite looks: a file that is there must be a regular file (a
// link to one is fine) that opens for reading and writing; a link must lead somewhere. `open` is
// ::open but for the tests' stand-ins.
Checked Probe(const fs::path& file, int (*open)(const char*, int)) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        return Fail(Verdict::Failed, "cannot be looked at (" + ec.message() + ")");
    if (link.type() == fs::file_type::not_found)
        return {};
    const fs::file_status target = fs::status(file, ec);
    if (target.type() == fs::file_type::not_found) {
        const fs::path to = fs::read_symlink(file, ec);
        return Fail(Verdict::Failed,
                    "is a link to " + to.string() + ", which is not there (a disk that is not mounted?)");
    }
    // A FIFO would block or read as empty, /dev/null would swallow everything: neither is a save
    // to be judged, let alone moved aside.
    if (target.type() != fs::file_type::regular)
        return Fail(Verdict::Failed, fmt::format("is {}, not a save file", FileKindName(target.type())));
    const int fd = open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Fail(Verdict::Failed, OpenErrorText(errno));
    ::close(fd);
    if (Checked companions = ProbeCompanions(file, open); companions.verdict != Verdict::Ok)
        return companions;
    // A database file is never empty once it has been written, unless its WAL holds it all.
    if (SizeOr0(file) == 0 && SizeOr0(fs::path(file.string() + "-wal")) == 0)
        return Fail(Verdict::Damaged, "is empty (0 bytes)");
    return {};
}

// A fresh save is made whole under another name and renamed into place, so a full disk or a kill
// while it is made never leaves an empty prefs.db (which the next start would take for a damaged
// one). Returns "" or what went wrong, completing "the save PATH ...".
std::string CreateFresh(const fs::path& file, bool fail) {
    const fs::path temp(file.string() + ".new");
    std::error_code ec;
    fs::remove(temp, ec); // a start killed while making it
    fs::remove(fs::path(temp.string() + "-journal"), ec);
    const int fd = OpenPrivateFile(temp, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0)
        return fmt::format("cannot be created ({}: {})", temp.string(), std::strerror(errno));
    ::close(fd);
    std::string error;
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(
            temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
        Connection db(raw);
        const std::string create =
            fmt::format("PRAGMA synchronous=FULL; BEGIN; {}; PRAGMA user_version={}; COMMIT", kCreateTable,
                        kSchemaVersion);
        if (fail)
            error = "cannot be created (database or disk is full)";
        else if (rc != SQLITE_OK)
            error = fmt::format("cannot be created ({})", raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        else if (Exec(raw, create.c_str()) != SQLITE_OK)
            error = fmt::format("cannot be created ({})", sqlite3_errmsg(raw));
    }
    if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0)
        error = fmt::format("cannot be created (renaming {}: {})", temp.string(), std::strerror(errno));
    if (!error.empty()) {
        fs::remove(temp, ec);
        fs::remove(fs::path(temp.string() + "-journal"), ec);
        return error + "; nothing was left behind";
    }
    // The new name must reach the disk before anything is written under it.
    if (const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// Opens the file and checks it before anything is written to it, so that a damaged file is moved
// aside exactly as it was found.
Checked OpenFile(const fs::path& file, int (*open)(const char*, int)) {
    if (Checked probed = Probe(file, open); probed.verdict != Verdict::Ok)
        return probed;
    sqlite3* raw = nullptr;
    // The file is there (CreateFresh makes a new one); SQLite must not create one of its own.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK)
        return FromCode(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    // Closing must not checkpoint a WAL into a file that turns out to be damaged.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        return Fail(Verdict::Failed, "cannot be opened for writing");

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
    const std::string limit = fmt::format("PRAGMA journal_size_limit={}", kWalSizeLimit);
    if (Exec(c, "PRAGMA synchronous=NORMAL") != SQLITE_OK || Exec(c, limit.c_str()) != SQLITE_OK)
        return FromDb(c);
    if (empty) {
        const std::string create =
            fmt::format("BEGIN; {}; PRAGMA user_version={}; COMMIT", kCreateTable, kSchemaVersion);
        if (Exec(c, create.c_str()) != SQLITE_OK)
            return FromDb(c);
    }
    sqlite3_db_config(c, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return checked;
}

// The codes are the enum's own values: 0 Int, 1 Float, 2 String. The table's CHECK spells out the
// same numbers, so the enumerators must keep their order; 3 or -1 gives nothing.
std::optional<PrefsValueType> TypeFromCode(int code) {
    if (code < 0 || code > static_cast<int>(PrefsValueType::String))
        return std::nullopt;
    return static_cast<PrefsValueType>(code);
}

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the text has to stay alive and
// unchanged until the statement has been stepped.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty view may carry one.
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

// Checks the stored type first, because sqlite3_column_int64 would quietly convert text or a real.
// SQLite's integers have 64 bits, so 2147483648 is refused here rather than wrapped.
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

int OpenFd(const char* path, int flags) {
    return ::open(path, flags);
}

// Unset and empty both give the fallback; text that does not start with a number gives 0.
[[maybe_unused]] long long EnvNumber(const char* name, long long fallback = 0) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

} // namespace

// Prepared once and reused for each write. They belong to the connection and have to be finalized
// before it closes.
struct SqlitePrefsStore::Statements {
    Statement all, upsert, remove, removeAll, list, begin, commit, rollback;
};

SqlitePrefsStore::Options SqlitePrefsStore::Options::FromEnvironment() {
    Options options;
#ifdef BT_DEVELOPMENT // a player's game never fails or dies on purpose
    if (const char* fail = std::getenv("BT_PREFS_FAIL_COMMITS"); fail && *fail) {
        options.failCommitsFrom = std::atoll(fail);
        if (const char* dash = std::strchr(fail, '-'))
            options.failCommitsUntil = std::atoll(dash + 1);
    }
    options.killAtWrite = EnvNumber("BT_PREFS_KILL_AT_WRITE");
    options.failCreate = EnvNumber("BT_PREFS_FAIL_CREATE") == 1;
#endif
    return options;
}

// Takes over the open connection and the folder lock. SQLite is given this object's address for
// its busy callback, so the store has to stay at one place in memory, which holding it by pointer
// ensures.
SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, std::filesystem::path path, std::optional<DataDirLock> lock,
                                   const Options& options)
    : m_db(db), m_path(std::move(path)), m_lock(std::move(lock)),
      m_statements(std::make_unique<Statements>()), m_failCommitsFrom(options.failCommitsFrom),
      m_failCommitsUntil(options.failCommitsUntil), m_killAtWrite(options.killAtWrite) {
    sqlite3_busy_handler(m_db, &SqlitePrefsStore::OnBusy, this);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    // A group still open at the end is committed rather than dropped.
    if (m_groupDepth > 0) {
        m_groupDepth = 0;
        Flush();
    }
    // The last chance for values that an earlier commit could not save.
    if (!m_unsaved.empty() || m_clearUnsaved)
        Flush();
    if (!m_saveFault.empty())
        log::Error("prefs: closing {} with {} value(s) unsaved: {}", m_path.string(), UnsavedCount(),
                   m_saveFault);
    // The checkpoint thread goes first; the last connection to close checkpoints what is left and
    // removes the WAL; the lock is released after that, with the members.
    sqlite3_wal_hook(m_db, nullptr, nullptr);
    m_checkpointer.reset();
    // With statements still alive sqlite3_close_v2 would only mark the connection for closing, and
    // the final checkpoint would be put off.
    m_statements.reset();
    sqlite3_close_v2(m_db);
}

bool SqlitePrefsStore::Prepare(std::string& error) {
    const auto prepare = [&](Statement& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        // PERSISTENT tells SQLite that the statement will be kept for long, so it plans its memory
        // accordingly.
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            error = fmt::format("the save {} cannot be used ({})", m_path.string(), sqlite3_errmsg(m_db));
            return false;
        }
        out.reset(raw);
        return true;
    };
    // The chain of && stops at the first statement that fails, leaving its message in error. BEGIN
    // IMMEDIATE takes the write lock up front, so waiting for another writer happens there and not
    // halfway through a group.
    auto& s = *m_statements;
    return prepare(s.all, "SELECT key, type, value FROM prefs") &&
           prepare(s.upsert,
                   "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prepare(s.remove, "DELETE FROM prefs WHERE key = ?1") &&
           prepare(s.removeAll, "DELETE FROM prefs") &&
           prepare(s.list, "SELECT key, type, value FROM prefs ORDER BY key") &&
           prepare(s.begin, "BEGIN IMMEDIATE") && prepare(s.commit, "COMMIT") &&
           prepare(s.rollback, "ROLLBACK");
}

// Fills m_values from the file, once. A row that cannot be used is kept as a damaged entry, so its
// key still exists, its getters give the default and the file's row is not touched until the key
// is set or deleted.
bool SqlitePrefsStore::LoadValues(std::string& error) {
    sqlite3_stmt* s = m_statements->all.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = ColumnText(s, 0);
        Value v;
        const auto type = TypeFromCode(sqlite3_column_int(s, 1));
        bool ok = type.has_value();
        if (ok) {
            v.type = *type;
            switch (*type) {
            case PrefsValueType::Int:
                ok = ReadInt(s, 2, v.i);
                break;
            case PrefsValueType::Float:
                ok = ReadFloat(s, 2, v.f);
                break;
            case PrefsValueType::String:
                ok = sqlite3_column_type(s, 2) == SQLITE_TEXT;
                // An oversized text is not copied into memory; v.i carries its length instead, for
                // the message in Find.
                if (ok && static_cast<std::size_t>(sqlite3_column_bytes(s, 2)) > kMaxValueBytes) {
                    v.damaged = true;
                    v.i = sqlite3_column_bytes(s, 2);
                } else if (ok) {
                    v.s = ColumnText(s, 2);
                }
                break;
            }
        }
        if (!ok) {
            v.damaged = true;
            // -1 tells Find that the value was unreadable rather than too long.
            v.i = -1;
        }
        m_values.insert_or_assign(std::move(key), std::move(v));
    }
    // Ends the read and lets the statement go. After a failed step sqlite3_reset repeats the same
    // error, so sqlite3_errmsg below still describes it.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        error = fmt::format("the save {} cannot be read ({})", m_path.string(), sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

// Decides who copies the WAL back into the database: a thread with a connection of its own, or
// SQLite inside commits when that is switched off or the second connection cannot be set up.
void SqlitePrefsStore::StartCheckpointer(const Options& options) {
    if (!options.backgroundCheckpoints) {
        sqlite3_wal_autocheckpoint(m_db, kSqliteCheckpointFrames);
        return;
    }
    // SQLite's automatic checkpoint uses the same single hook slot as sqlite3_wal_hook, so setting
    // it after our hook is installed would throw the hook out.
    sqlite3_wal_autocheckpoint(m_db, 0);
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a file that has vanished is an error here and is not made anew.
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
    // Installed last, because OnWalCommit uses m_checkpointer without a null check. The destructor
    // undoes this in the opposite order.
    sqlite3_wal_hook(m_db, &SqlitePrefsStore::OnWalCommit, this);
}

// SQLite calls this after a commit with the number of frames now in the WAL. An error returned
// here would make the statement report failure although its data is committed, so the answer is
// always SQLITE_OK.
int SqlitePrefsStore::OnWalCommit(void* self, sqlite3*, const char*, int walFrames) {
    static_cast<SqlitePrefsStore*>(self)->m_checkpointer->OnCommit(walFrames);
    return SQLITE_OK;
}

// SQLite calls this while a lock is held elsewhere: 1 means try again, 0 gives up and the
// statement fails as busy. A wait of 3 ms is spent yielding, one of 300 ms mostly in sleeps of 1
// ms, and after 1000 ms the write fails and is kept as unsaved.
int SqlitePrefsStore::OnBusy(void* self, int count) {
    auto* store = static_cast<SqlitePrefsStore*>(self);
    const auto now = std::chrono::steady_clock::now();
    // The count starts again at 0 for each new wait, which is when the clock starts.
    if (count == 0) {
        store->m_busySince = now;
        ++store->m_busyWaits;
    }
    if (now - store->m_busySince > kBusyTimeout)
        return 0;
    if (now - store->m_busySince < kBusyYielding)
        sched_yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

PrefsStore::OpenResult SqlitePrefsStore::Open(const std::filesystem::path& dataDir, const Options& options) {
    UseRecyclingSqliteMemory();
    OpenResult result;
    if (dataDir.empty()) {
        result.error = "no folder for the save: set HOME or XDG_DATA_HOME, or pass --data-dir";
        return result;
    }
    std::error_code ec;
    if (!CreatePrivateDirectories(dataDir, ec)) {
        result.error = fmt::format("cannot create the data folder {}: {}", dataDir.string(), ec.message());
        return result;
    }
    // The lock comes first: a running instance's file must never be judged, let alone moved.
    std::optional<DataDirLock> lock = DataDirLock::Acquire(dataDir, result.error);
    if (!lock)
        return result;

    const fs::path file = dataDir / kFileName;
    const auto open = options.openForTesting ? options.openForTesting : &OpenFd;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) {
        if (std::string error = CreateFresh(file, options.failCreate); !error.empty()) {
            result.error = fmt::format("the save {} {}", file.string(), error);
            return result;
        }
    }
    Checked checked = OpenFile(file, open);
    if (checked.verdict == Verdict::Damaged) {
        const std::string damage = checked.reason;
        result.error = fmt::format("the save {} {}", file.string(), damage);
        std::string moveError;
        const auto moved = MoveDamagedAside(file, std::time(nullptr), moveError);
        if (!moved) {
            result.error += "; " + moveError;
            return result;
        }
        if (std::string error = CreateFresh(file, options.failCreate); !error.empty()) {
            result.error += fmt::format("; it was moved to {}, but a fresh save {}", moved->string(), error);
            return result;
        }
        checked = OpenFile(file, open);
        if (checked.verdict != Verdict::Ok) {
            result.error +=
                fmt::format("; it was moved to {}, but a fresh save {}", moved->string(), checked.reason);
            return result;
        }
        result.notice = fmt::format("The save {} {}; it was moved to {} and a fresh save was started.",
                                    file.string(), damage, moved->string());
    }
    if (checked.verdict != Verdict::Ok) {
        result.error = fmt::format("the save {} {}; it was left as it is", file.string(), checked.reason);
        return result;
    }

    std::unique_ptr<SqlitePrefsStore> store(
        new SqlitePrefsStore(checked.db.release(), file, std::move(lock), options));
    if (!store->Prepare(result.error) || !store->LoadValues(result.error)) {
        result.notice.clear();
        return result;
    }
    store->StartCheckpointer(options);
    result.store = std::move(store);
    return result;
}

// A private database with no path, lock, WAL or checkpoint thread. LoadValues is skipped, as the
// table has just been created and holds no rows.
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenInMemory() {
    UseRecyclingSqliteMemory();
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX;
    Connection db(sqlite3_open_v2(":memory:", &raw, flags, nullptr) == SQLITE_OK ? raw : nullptr);
    if (!db) {
        // The Connection was given null on failure, so a handle that SQLite still made is closed
        // by hand; closing null does nothing.
        sqlite3_close_v2(raw);
        return nullptr;
    }
    if (Exec(db.get(), kCreateTable) != SQLITE_OK)
        return nullptr;
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db.release(), {}, std::nullopt, Options{}));
    std::string error;
    if (!store->Prepare(error))
        return nullptr;
    return store;
}

// The common path of the typed getters. It returns the value only when it is readable and of the
// wanted type, else null after logging why. The pointer leads into m_values and holds until that
// key is changed or removed.
const SqlitePrefsStore::Value* SqlitePrefsStore::Find(std::string_view key, PrefsValueType wanted) const {
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return nullptr;
    const Value& v = it->second;
    // One bit for each wanted type, so a mismatch is logged once and not at every read. An int
    // read as a float sets bit 2 (1 << 1), and reading it as a string later logs once more and
    // sets bit 4.
    const auto bit = static_cast<unsigned char>(1u << static_cast<int>(wanted));
    if (!v.damaged && v.type == wanted)
        return &v;
    if (v.complained & bit)
        return nullptr;
    v.complained |= bit;
    if (!v.damaged)
        log::Warn("prefs: \"{}\" holds {}, not {}; the default is used", key, PrefsTypeName(v.type),
                  PrefsTypeName(wanted));
    else if (v.i >= 0)
        log::Error("prefs: \"{}\" holds {} bytes, over the limit of {}; the default is used and the stored "
                   "value is left as it is",
                   key, v.i, kMaxValueBytes);
    else
        log::Error(
            "prefs: \"{}\" holds a value of no known type; the default is used and the stored value is "
            "left as it is",
            key);
    return nullptr;
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key, PrefsValueType::Int);
    return v ? v->i : defaultValue;
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key, PrefsValueType::Float);
    return v ? v->f : defaultValue;
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key, PrefsValueType::String);
    return v ? v->s : std::string(defaultValue);
}

// True for a damaged value as well, for which StoredType gives nothing and the getters give the
// default.
bool SqlitePrefsStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

std::optional<PrefsValueType> SqlitePrefsStore::StoredType(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end() || it->second.damaged)
        return std::nullopt;
    return it->second.type;
}

// Counts each attempt to commit and decides whether to refuse it on purpose. With a range of 3 to
// 5, attempts 3, 4 and 5 are refused and the sixth goes through; an upper bound of 0 means no end,
// and a lower bound of 0 switches refusals off.
bool SqlitePrefsStore::CommitAllowed() {
    ++m_commits;
    m_commitRefused = m_failCommitsFrom > 0 && m_commits >= m_failCommitsFrom &&
                      (m_failCommitsUntil <= 0 || m_commits <= m_failCommitsUntil);
    return !m_commitRefused;
}

// A refused commit never reached SQLite, whose own message would describe something else.
// Otherwise the message is that of the latest call, so this has to run before any further
// statement.
std::string SqlitePrefsStore::CommitError() const {
    return m_commitRefused ? "database or disk is full" : sqlite3_errmsg(m_db);
}

// Finds the key's entry or adds an empty one. Looking first avoids building a string for a key
// that already exists.
SqlitePrefsStore::Value& SqlitePrefsStore::Slot(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end())
        it = m_values.emplace(std::string(key), Value{}).first;
    return it->second;
}

// The reset follows at once, whatever the outcome, since it ends the statement and releases its
// locks and makes it ready for the next binding. These statements give no rows, so only
// SQLITE_DONE is success.
bool SqlitePrefsStore::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

// Builds the statement from what m_values holds now, not from the call that changed it: a key that
// is present becomes an upsert, an absent one a delete. Ten sets of one key in a group therefore
// cost one row, and a retry writes the newest value. The bound text points into m_values or at the
// caller's key, so the statement must be stepped before either changes.
sqlite3_stmt* SqlitePrefsStore::BindRow(std::string_view key) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        sqlite3_stmt* s = m_statements->remove.get();
        BindText(s, 1, key);
        return s;
    }
    const Value& v = it->second;
    sqlite3_stmt* s = m_statements->upsert.get();
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(v.type));
    switch (v.type) {
    case PrefsValueType::Int:
        sqlite3_bind_int(s, 3, v.i);
        break;
    case PrefsValueType::Float:
        if (std::isnan(v.f))
            sqlite3_bind_null(s, 3);
        else
            sqlite3_bind_double(s, 3, static_cast<double>(v.f));
        break;
    case PrefsValueType::String:
        BindText(s, 3, v.s);
        break;
    }
    return s;
}

// Writes everything that waits as a unit. On failure m_unsaved and m_clearUnsaved stay as they
// were, so the next attempt repeats the whole of it.
bool SqlitePrefsStore::Flush() {
    if (m_unsaved.empty() && !m_clearUnsaved)
        return true;
    bool ok = CommitAllowed();
    if (!ok) {
    } else if (m_unsaved.size() == 1 && !m_clearUnsaved) {
        // One value: one autocommit statement, the common case.
        ok = Step(BindRow(*m_unsaved.begin()));
    } else {
        ok = Step(m_statements->begin.get());
        // The table is emptied before the rows go in, since DeleteAll dropped the keys waiting
        // before it and those in m_unsaved were changed afterwards. The other order would wipe
        // them.
        if (ok && m_clearUnsaved)
            ok = Step(m_statements->removeAll.get());
        for (auto it = m_unsaved.begin(); ok && it != m_unsaved.end(); ++it)
            ok = Step(BindRow(*it));
        ok = ok && Step(m_statements->commit.get());
    }
    if (!ok) {
        // Taken before the rollback, which would replace SQLite's message.
        std::string why = CommitError();
        // Autocommit is on when no transaction is open, either because BEGIN itself failed or
        // because SQLite already rolled back, as it may on a full disk. A ROLLBACK would then be
        // an error.
        if (!sqlite3_get_autocommit(m_db))
            Step(m_statements->rollback.get());
        SaveFailed(std::move(why));
        return false;
    }
    // Emptied before Saved raises its event, so a handler finds nothing waiting and may set values
    // itself.
    m_unsaved.clear();
    m_clearUnsaved = false;
    Saved();
    return true;
}

// Does nothing unless a fault was showing, so it can follow each successful commit cheaply. Both
// texts are cleared before the event goes out.
void SqlitePrefsStore::Saved() {
    if (m_saveFault.empty())
        return;
    log::Warn("prefs: saving to {} works again; every value is saved", m_path.string());
    m_saveFault.clear();
    m_lastError.clear();
    OnSaveFaultChanged.Raise(false);
}

// The keys concerned must already be in m_unsaved, since the message counts them. It is renewed at
// each failure, while the log line and the event come only when the fault begins.
void SqlitePrefsStore::SaveFailed(std::string why) {
    m_lastError = fmt::format("saving {} value(s) to {} failed: {}", UnsavedCount(), m_path.string(), why);
    // Read before the next line fills m_saveFault.
    const bool started = m_saveFault.empty();
    m_saveFault = m_lastError;
    if (!started)
        return; // said once; the retries stay quiet until they succeed
    log::Error("prefs: {}; the values are kept and saving is tried again", m_saveFault);
    OnSaveFaultChanged.Raise(true);
}

// The path of each set and single delete. apply changes m_values first, because BindRow reads the
// row from there, and the change stays in memory whatever the file says.
template <class Apply>
void SqlitePrefsStore::Write(std::string_view key, Apply&& apply) {
    if (++m_writes == m_killAtWrite)
        std::raise(SIGKILL);
    apply();
    // Taken only when nothing else waits. With older keys or a delete-all still unsaved the new
    // key has to join them in Flush; written alone, it would be wiped when the delete-all finally
    // ran.
    if (m_groupDepth == 0 && m_unsaved.empty() && !m_clearUnsaved) {
        // The common case, without touching the set of unsaved keys: one autocommit statement.
        if (CommitAllowed() && Step(BindRow(key))) {
            Saved();
            return;
        }
        // The key goes in before SaveFailed so that it is counted.
        m_unsaved.emplace(key);
        SaveFailed(CommitError());
        return;
    }
    // The lookup takes a string_view, so setting the same key again within a group builds no
    // string.
    if (m_unsaved.find(key) == m_unsaved.end())
        m_unsaved.emplace(key);
    // Inside a group the key is only noted; EndGroup commits it.
    if (m_groupDepth == 0)
        Flush();
}

// Assigning a whole new Value replaces the old one with its text, damage mark and logged
// complaints, whatever type it had.
void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    Write(key, [&] {
        Value v;
        v.i = value;
        Slot(key) = v;
    });
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    Write(key, [&] {
        Value v;
        v.type = PrefsValueType::Float;
        v.f = value;
        Slot(key) = v;
    });
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    // Tested before Write, so a refused text changes neither memory nor the write count, and it
    // raises no save fault because nothing waits. Exactly 1048576 bytes still passes.
    if (value.size() > kMaxValueBytes) {
        m_lastError = fmt::format("setting \"{}\" in {} refused: {} bytes is over the limit of {}", key,
                                  m_path.string(), value.size(), kMaxValueBytes);
        log::Error("prefs: {}", m_lastError);
        return;
    }
    // The entry is edited in place, so assign can reuse the old text's buffer. The damage mark and
    // the complaints then have to be cleared by hand.
    Write(key, [&] {
        Value& v = Slot(key);
        v.type = PrefsValueType::String;
        v.s.assign(value);
        v.damaged = false;
        v.complained = 0;
    });
}

// Once the key has left m_values, BindRow turns it into a DELETE. An absent key still counts as a
// write and runs a DELETE that matches no row.
void SqlitePrefsStore::DeleteKey(std::string_view key) {
    Write(key, [&] {
        if (const auto it = m_values.find(key); it != m_values.end())
            m_values.erase(it);
    });
}

// Waiting keys are forgotten because emptying the table covers them. In a group, setting a,
// deleting all and setting b leaves the flag and b, so Flush empties the table and writes b alone.
void SqlitePrefsStore::DeleteAll() {
    if (++m_writes == m_killAtWrite)
        std::raise(SIGKILL);
    m_values.clear();
    m_unsaved.clear();
    m_clearUnsaved = true;
    if (m_groupDepth == 0)
        Flush();
}

void SqlitePrefsStore::BeginGroup() {
    ++m_groupDepth;
}

// Only the outermost end commits: depth 2 to 1 does nothing, 1 to 0 flushes. An end without a
// beginning is ignored, so the depth cannot go negative.
void SqlitePrefsStore::EndGroup() {
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        Flush();
}

// A waiting delete-all counts as one, however many keys it removes.
std::size_t SqlitePrefsStore::UnsavedCount() const {
    return m_unsaved.size() + (m_clearUnsaved ? 1 : 0);
}

// While a group is open nothing is written, since a flush now would commit half of it; the answer
// just tells whether something waits.
bool SqlitePrefsStore::RetryUnsaved() {
    return m_groupDepth > 0 ? UnsavedCount() == 0 : Flush();
}

// Reads the file and not m_values, so it shows what has been committed: values still in an open
// group or waiting after a failed save are absent or old here.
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
                // Filled in even when the read failed; such an entry is dropped below and never
                // shown.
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
    // The rows read before the error are still returned.
    if (rc != SQLITE_DONE)
        log::Error("prefs: listing {} failed: {}", m_path.string(), sqlite3_errmsg(m_db));
    // A SELECT left unfinished would hold its read snapshot and keep the WAL from starting over.
    sqlite3_reset(s);
    return entries;
}

// Without a checkpoint thread the count stays 0, even though SQLite may be checkpointing inside
// commits.
long long SqlitePrefsStore::CheckpointCount() const {
    return m_checkpointer ? m_checkpointer->Count() : 0;
}

long long SqlitePrefsStore::WalRestartCount() const {
    return m_checkpointer ? m_checkpointer->RestartCount() : 0;
}

// Without a checkpoint thread the answer is false at once, with no waiting.
bool SqlitePrefsStore::WaitUntilCheckpointed(std::chrono::milliseconds limit) const {
    return m_checkpointer && m_checkpointer->WaitUntilCaughtUp(limit);
}

} // namespace engine
