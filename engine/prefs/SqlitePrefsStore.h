#pragma once
// The preferences store on SQLite: one table in a WAL database, every set one autocommit upsert
// through a statement prepared when the store opens, `synchronous=NORMAL` (a commit is safe from a
// crash or a kill of the process the moment it returns; only a power cut can take the last ones).
// SQLite's own checkpoint is off; a WalCheckpointer does that work off the main thread.
#include <chrono>
#include <memory>
#include <optional>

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
        int checkpointFrames = 1000;
        // How long commits below that may wait in the WAL before the thread catches up, at the
        // writer's next pause; zero: never.
        std::chrono::milliseconds checkpointPeriod{2000};
        // False: no thread, SQLite checkpoints inside the commit that fills the WAL (the benchmark's
        // point of comparison).
        bool backgroundCheckpoints = true;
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
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<PrefsEntry> List() const override;
    std::filesystem::path Path() const override { return m_path; }
    std::string LastError() const override { return m_lastError; }

    // Checkpoints the background thread has run (benchmarks).
    long long CheckpointCount() const;
    // Blocks until every set so far has been checkpointed into the database file, or `limit` has
    // passed; says which (tests). Needs a checkpoint period; false without a background thread.
    bool WaitUntilCheckpointed(std::chrono::milliseconds limit) const;

private:
    struct Statements;

    SqlitePrefsStore(sqlite3* db, std::filesystem::path path, std::optional<DataDirLock> lock);
    bool Prepare(std::string& error);
    void StartCheckpointer(const Options& options);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int walFrames);

    // Binds the key and steps the lookup; on a row of the wanted type calls `read` with the
    // statement and returns true. Absent keys and type mismatches (logged) return false.
    template <class Read>
    bool Lookup(std::string_view key, PrefsValueType wanted, Read&& read) const;
    bool Commit(sqlite3_stmt* statement);
    void WriteFailed(std::string_view action, std::string_view key);

    sqlite3* m_db;
    std::filesystem::path m_path;
    std::optional<DataDirLock> m_lock;
    std::unique_ptr<Statements> m_statements;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
    std::string m_lastError;
};

} // namespace engine
