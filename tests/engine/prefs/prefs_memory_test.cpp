// The store's memory copy, its write groups, writes the file refuses (a full disk, through the
// fault hook) and values over the size limit.
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;
using engine::SqlitePrefsStore;

// Each test opens a store in a scratch folder, acts through it and compares two views: what the
// store answers and what a separate SQLite connection reads from prefs.db. Failed commits come
// from the options, which give a range of commit numbers that fail, so a test has to count its
// commits exactly; a whole write group is one commit, and so is a retry. Opening the folder again
// shows what was really saved, and the earlier store must be destroyed first because it holds the
// folder.
std::unique_ptr<SqlitePrefsStore> OpenCachedStore(const fs::path& dir,
                                                  SqlitePrefsStore::Options options = {}) {
    auto opened = SqlitePrefsStore::Open(dir, options);
    EXPECT_TRUE(opened.store) << opened.error;
    // The downcast relies on SqlitePrefsStore::Open having made the object, and release() passes
    // ownership to the returned pointer. After a failed open the result is null, with the error
    // already recorded above.
    return std::unique_ptr<SqlitePrefsStore>(static_cast<SqlitePrefsStore*>(opened.store.release()));
}

// Reads and writes the file behind the store's back, through a connection of its own.
class Outside {
public:
    explicit Outside(const fs::path& dir) {
        // sqlite3_open creates a missing file, so a store must have made the database and its
        // prefs table before this runs.
        sqlite3_open((dir / "prefs.db").c_str(), &m_db);
        // The store's connection may hold a lock for a moment; wait up to a second for it instead
        // of failing at once with SQLITE_BUSY.
        sqlite3_busy_timeout(m_db, 1000);
    }
    ~Outside() { sqlite3_close_v2(m_db); }
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;

    // The row's value as text, or "absent".
    std::string Value(const char* key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        // SQLITE_STATIC makes SQLite use the caller's string without copying it, which is fine
        // because the statement is finalized before this method returns.
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        std::string out = "absent";
        if (sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    }
    void Sql(const std::string& sql) {
        // A failed ASSERT returns from this method only; the calling test records the failure and
        // runs on.
        ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_db);
    }

private:
    sqlite3* m_db = nullptr;
};

TEST(PrefsMemoryTest, ReadsComeFromMemoryAndWritesReachTheFileAtOnce) {
    bt::test::ScratchDir dir;
    auto store = OpenCachedStore(dir.Path());
    store->SetInt("Coin", 5);
    Outside file(dir.Path());
    // The set has committed by the time it returns, so another connection sees it without any
    // flush.
    EXPECT_EQ(file.Value("Coin"), "5");
    // Another program changing the file is not seen: the store reads what it holds.
    file.Sql("UPDATE prefs SET value = 9 WHERE key = 'Coin'");
    EXPECT_EQ(store->GetInt("Coin"), 5);
    // The next set overwrites the outside 9, so the store's view of the key wins in the file too.
    store->SetInt("Coin", 6);
    EXPECT_EQ(file.Value("Coin"), "6");
}

TEST(PrefsMemoryTest, AGroupCommitsOnceWhenTheOutermostGroupEnds) {
    bt::test::ScratchDir dir;
    auto store = OpenCachedStore(dir.Path());
    store->SetInt("Coin", 100);
    Outside file(dir.Path());
    {
        engine::PrefsWriteGroup purchase(*store);
        store->SetInt("Coin", 40);
        {
            // The end of this inner group commits nothing; the reads of the file below still show
            // the state from before the purchase.
            engine::PrefsWriteGroup inner(*store);
            store->SetInt("Level", 2);
            // Deleting and setting one key inside a group leaves the last step in force: Coin goes
            // 40, deleted, 30, and both memory and file end at 30.
            store->DeleteKey("Coin");
            store->SetInt("Coin", 30);
        }
        store->SetString("Pose", "{}");
        // Memory has it all at once; the file none of it until the outer group ends.
        EXPECT_EQ(store->GetInt("Coin"), 30);
        EXPECT_EQ(store->GetInt("Level"), 2);
        EXPECT_EQ(file.Value("Coin"), "100");
        EXPECT_EQ(file.Value("Level"), "absent");
    }
    // The closing brace above ran the destructor of purchase, which wrote the three keys in one
    // commit.
    EXPECT_EQ(file.Value("Coin"), "30");
    EXPECT_EQ(file.Value("Level"), "2");
    EXPECT_EQ(file.Value("Pose"), "{}");
    EXPECT_EQ(store->SaveFault(), "");
}

TEST(PrefsMemoryTest, AFullDiskKeepsTheValuesInMemoryTellsOnceAndSavesThemWhenSpaceReturns) {
    bt::test::ScratchDir dir;
    // Commits 3 to 6 fail: two good sets, then a full disk for four attempts.
    auto store = OpenCachedStore(dir.Path(), {.failCommitsFrom = 3, .failCommitsUntil = 6});
    std::vector<bool> events;
    // Collects changes of state, not failures: true when saving starts to fail, false when it
    // works again.
    store->OnSaveFaultChanged.Add([&](bool failing) { events.push_back(failing); });
    // These two sets are commits 1 and 2, so opening the store must not count as a commit.
    store->SetInt("Coin", 10);
    store->SetInt("Gem", 1);
    {
        bt::test::LogCapture log;
        store->SetInt("Coin", 20); // commit 3
        EXPECT_NE(log.Text().find("[error]"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("database or disk is full"), std::string::npos) << log.Text();
    }
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_NE(store->SaveFault().find((dir.Path() / "prefs.db").string()), std::string::npos)
        << store->SaveFault();
    EXPECT_EQ(store->GetInt("Coin"), 20) << "the game goes on with what it set";

    store->SetInt("Coin", 25);           // commit 4: retries both keys, fails
    store->DeleteKey("Gem");             // commit 5
    EXPECT_FALSE(store->RetryUnsaved()); // commit 6
    // Unsaved work is counted by key: Coin, set to 20 and then 25, is one entry, and the deletion
    // of Gem is the other.
    EXPECT_EQ(store->UnsavedCount(), 2u);
    EXPECT_EQ(events, std::vector<bool>{true}) << "said once while it lasts";
    EXPECT_EQ(Outside(dir.Path()).Value("Coin"), "10");

    EXPECT_TRUE(store->RetryUnsaved()); // commit 7: space is back
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(store->SaveFault(), "");
    EXPECT_EQ(store->LastError(), "");
    // Close the store to free the folder, so that the values below come from the file and not from
    // this store's memory.
    store.reset();
    auto again = OpenCachedStore(dir.Path());
    EXPECT_EQ(again->GetInt("Coin"), 25);
    // Gem was saved by commit 2, so its absence shows that the deletion was kept and retried like
    // a set.
    EXPECT_FALSE(again->HasKey("Gem"));
}

TEST(PrefsMemoryTest, AGroupThatFailsIsSavedWholeByALaterWrite) {
    bt::test::ScratchDir dir;
    // Commit 1 is the end of the group, since the sets inside it make no commits of their own.
    auto store = OpenCachedStore(dir.Path(), {.failCommitsFrom = 1, .failCommitsUntil = 1});
    {
        engine::PrefsWriteGroup group(*store);
        store->SetInt("Coin", 1);
        store->SetInt("Level", 2);
    }
    EXPECT_NE(store->SaveFault(), "");
    EXPECT_EQ(Outside(dir.Path()).Value("Level"), "absent");
    store->SetInt("Other", 3); // commit 2 carries the group along
    EXPECT_EQ(store->SaveFault(), "");
    Outside file(dir.Path());
    EXPECT_EQ(file.Value("Coin"), "1");
    EXPECT_EQ(file.Value("Level"), "2");
    EXPECT_EQ(file.Value("Other"), "3");
}

TEST(PrefsMemoryTest, AValueOverTheLimitIsRefusedNamingTheKeyAndTheSize) {
    bt::test::ScratchDir dir;
    auto store = OpenCachedStore(dir.Path());
    store->SetString("Pose", "kept");
    // The limit is inclusive: exactly kMaxValueBytes is stored, one byte more is refused.
    const std::string limit(PrefsStore::kMaxValueBytes, 'x');
    store->SetString("Pose", std::string(PrefsStore::kMaxValueBytes + 1, 'x'));
    EXPECT_NE(store->LastError().find("\"Pose\""), std::string::npos) << store->LastError();
    EXPECT_NE(store->LastError().find(std::to_string(PrefsStore::kMaxValueBytes + 1) + " bytes"),
              std::string::npos)
        << store->LastError();
    // A refused set leaves the earlier value in place.
    EXPECT_EQ(store->GetString("Pose"), "kept");
    store->SetString("Pose", limit);
    EXPECT_EQ(store->GetString("Pose"), limit);
}

TEST(PrefsMemoryTest, AStoredValueOverTheLimitReadsAsTheDefaultAndIsLeftInTheFile) {
    bt::test::ScratchDir dir;
    // The temporary store creates the database and its table, then closes at the semicolon, which
    // frees the folder for the next open.
    OpenCachedStore(dir.Path());
    // 3 << 20 is 3145728, the size the log must name. The row goes in through SQL because
    // SetString refuses values over the limit.
    Outside(dir.Path()).Sql("INSERT INTO prefs VALUES ('Huge', 2, '" + std::string(3 << 20, 'h') + "')");
    {
        auto store = OpenCachedStore(dir.Path());
        // The capture starts after the open, so the message found below comes from a read and not
        // from opening.
        bt::test::LogCapture log;
        EXPECT_EQ(store->GetString("Huge", "dflt"), "dflt");
        EXPECT_EQ(store->GetString("Huge", "dflt"), "dflt");
        EXPECT_NE(log.Text().find("\"Huge\" holds 3145728 bytes"), std::string::npos) << log.Text();
        // Searches for a second "holds" after the first; finding none means the two reads logged
        // one message.
        EXPECT_EQ(log.Text().find("holds", log.Text().find("holds") + 1), std::string::npos) << "logged once";
        EXPECT_TRUE(store->HasKey("Huge"));
        // An unrelated write must not drop or shorten the row that the store declined to load.
        store->SetInt("Coin", 1);
    }
    EXPECT_EQ(Outside(dir.Path()).Value("Huge").size(), 3u << 20);
}

} // namespace
