#pragma once
// The preferences store on SQLite: one table in a WAL database, read whole into memory when the
// store opens. Every set outside a write group is one autocommit upsert through a statement
// prepared when the store opens, `synchronous=NORMAL` (a commit is safe from a crash or a kill of
// the process the moment it returns; only a power cut can take the last ones). SQLite's own
// checkpoint is off; a WalCheckpointer does that work off the main thread.
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/prefs/DataDirLock.h"
#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

class SqlitePrefsStore final : public PrefsStore {
public:
    struct Options {
        // WAL growth in frames (one per page a commit writes) that wakes the checkpoint thread; 0: never.
        int checkpointFrames = 250;
        // How long commits below that may wait in the WAL before the thread catches up, at the
        // writer's next pause; zero: never.
        std::chrono::milliseconds checkpointPeriod{2000};
        // False: no thread, SQLite checkpoints inside the commit that fills the WAL (the benchmark's
        // point of comparison).
        bool backgroundCheckpoints = true;

        // Fault injection for the reliability tests. Commits numbered from `failCommitsFrom` up to
        // `failCommitsUntil` (1-based, counted from the open; 0: none, until 0: for good) fail as
        // on a full disk. The write numbered `killAtWrite` (sets and deletes, 1-based; 0: none)
        // kills the process with SIGKILL before it touches memory or the file.
        long long failCommitsFrom = 0;
        long long failCommitsUntil = 0;
        long long killAtWrite = 0;
        // Creating a fresh save fails as on a full disk.
        bool failCreate = false;
        // Stands in for ::open(path, flags) where the file is tried before SQLite opens it (a
        // permission or I/O error where the tests cannot make one); null: ::open.
        int (*openForTesting)(const char* path, int flags) = nullptr;
        // The same from BT_PREFS_FAIL_COMMITS ("FROM" or "FROM-UNTIL"), BT_PREFS_KILL_AT_WRITE and
        // BT_PREFS_FAIL_CREATE (1), in development builds only.
        static Options FromEnvironment();
    };

    static constexpr const char* kFileName = "prefs.db";

    static OpenResult Open(const std::filesystem::path& dataDir, const Options& options);
    static std::unique_ptr<SqlitePrefsStore> OpenInMemory();

    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;
    ~SqlitePrefsStore() override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    std::optional<PrefsValueType> StoredType(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<PrefsEntry> List() const override;
    std::filesystem::path Path() const override { return m_path; }
    std::string LastError() const override { return m_lastError; }
    void BeginGroup() override;
    void EndGroup() override;
    std::string SaveFault() const override { return m_saveFault; }
    std::size_t UnsavedCount() const override;
    bool RetryUnsaved() override;

    // Writes made so far (sets and deletes), and commits the main connection had to wait for
    // because a checkpoint held the write lock (benchmarks).
    long long WriteCount() const override { return m_writes; }
    long long BusyWaitCount() const { return m_busyWaits; }
    // Checkpoints the background thread has run (benchmarks).
    long long CheckpointCount() const;
    // Of those, the ones that started the WAL over.
    long long WalRestartCount() const;
    // Blocks until every set so far has been checkpointed into the database file, or `limit` has
    // passed; says which (tests). Needs a checkpoint period; false without a background thread.
    bool WaitUntilCheckpointed(std::chrono::milliseconds limit) const;

private:
    struct Statements;

    // A value as the file holds it. `damaged`: a stored string over kMaxValueBytes, not kept here;
    // it reads as the default and stays in the file until the game sets the key.
    struct Value {
        PrefsValueType type = PrefsValueType::Int;
        int i = 0;
        float f = 0;
        std::string s;
        bool damaged = false;                 // `i` then holds its size in bytes, or -1 for no known type
        mutable unsigned char complained = 0; // by wanted type: a read that got the default was logged
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    SqlitePrefsStore(sqlite3* db, std::filesystem::path path, std::optional<DataDirLock> lock,
                     const Options& options);
    bool Prepare(std::string& error);
    bool LoadValues(std::string& error);
    void StartCheckpointer(const Options& options);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int walFrames);
    static int OnBusy(void* self, int count);

    // The value of a key stored with the wanted type, or null (absent, another type or damaged:
    // the last two logged once per key).
    const Value* Find(std::string_view key, PrefsValueType wanted) const;
    // The write path: the kill hook, then `apply` on the key's memory value, then the commit.
    template <class Apply>
    void Write(std::string_view key, Apply&& apply);
    // Commits every key waiting to be saved, in one transaction; true when nothing waits.
    bool Flush();
    // The statement that brings the file's row of `key` in line with memory, bound; not stepped.
    sqlite3_stmt* BindRow(std::string_view key);
    bool Step(sqlite3_stmt* statement);
    Value& Slot(std::string_view key); // the key's memory value, made when absent
    // Counts a commit; false when the fault hook fails it. CommitError says why the last failed.
    bool CommitAllowed();
    std::string CommitError() const;
    void Saved();
    void SaveFailed(std::string what);

    sqlite3* m_db;
    std::filesystem::path m_path;
    std::optional<DataDirLock> m_lock;
    std::unique_ptr<Statements> m_statements;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
    Values m_values;
    std::set<std::string, std::less<>> m_unsaved; // keys whose file row lags memory
    bool m_clearUnsaved = false;                  // the file still holds rows DeleteAll removed
    int m_groupDepth = 0;
    std::string m_lastError;
    std::string m_saveFault;
    long long m_writes = 0;
    long long m_commits = 0;
    long long m_busyWaits = 0;
    bool m_commitRefused = false;
    std::chrono::steady_clock::time_point m_busySince;
    long long m_failCommitsFrom = 0, m_failCommitsUntil = 0, m_killAtWrite = 0;
};

} // namespace engine
