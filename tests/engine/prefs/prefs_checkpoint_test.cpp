// The WAL is checkpointed by the store's own thread, never by SQLite inside a write.
#include <gtest/gtest.h>

#include <thread>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePrefsStore;
using namespace std::chrono_literals;

constexpr std::uintmax_t kFrameBytes = 4096 + 24; // a page and its frame header

std::uintmax_t WalFrames(const fs::path& dir) {
    std::error_code ec;
    const auto bytes = fs::file_size(dir / "prefs.db-wal", ec);
    return ec ? 0 : bytes / kFrameBytes;
}

std::unique_ptr<SqlitePrefsStore> OpenStore(const fs::path& dir, SqlitePrefsStore::Options options) {
    auto opened = SqlitePrefsStore::Open(dir, options);
    EXPECT_TRUE(opened.store) << opened.error;
    return std::unique_ptr<SqlitePrefsStore>(static_cast<SqlitePrefsStore*>(opened.store.release()));
}

// The value as the database file alone holds it, without its WAL.
int IntInFileAlone(const fs::path& dir, const char* key) {
    const fs::path copy = dir / "copy.db";
    fs::copy_file(dir / "prefs.db", copy, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_open(copy.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    const int value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

TEST(PrefsCheckpointTest, SqliteNeverCheckpointsOnTheWritingConnection) {
    // With the background thread told never to run, nothing else may checkpoint: SQLite's
    // automatic checkpoint would have started the WAL over at 1000 frames.
    bt::test::ScratchDir dir;
    auto store = OpenStore(dir.Path(), {.checkpointFrames = 0, .checkpointPeriod = 0ms});
    for (int i = 0; i < 1500; ++i)
        store->SetInt("Counter", i);
    EXPECT_GE(WalFrames(dir.Path()), 1500u);
    EXPECT_EQ(store->CheckpointCount(), 0);
    EXPECT_EQ(IntInFileAlone(dir.Path(), "Counter"), -1);
}

TEST(PrefsCheckpointTest, TheBackgroundThreadCatchesUpAndKeepsTheWalSmall) {
    bt::test::ScratchDir dir;
    {
        auto store = OpenStore(dir.Path(), {.checkpointFrames = 100, .checkpointPeriod = 1ms});
        for (int round = 0; round < 30; ++round) {
            for (int i = 0; i < 150; ++i)
                store->SetInt("Key" + std::to_string(i % 40), round * 1000 + i);
            ASSERT_TRUE(store->WaitUntilCheckpointed(30s)) << "round " << round;
            EXPECT_EQ(IntInFileAlone(dir.Path(), "Key29"), round * 1000 + 149);
        }
        // 4500 writes; each catch-up lets the next write start the WAL over.
        EXPECT_LT(WalFrames(dir.Path()), 300u);
        EXPECT_EQ(store->LastError(), "");
    }
    // Closing stops the thread, folds the WAL into the file and removes it.
    EXPECT_FALSE(fs::exists(dir.Path() / "prefs.db-wal"));
    EXPECT_EQ(bt::test::IntegrityOf(dir.Path() / "prefs.db"), "ok");
}

TEST(PrefsCheckpointTest, UnderWritesThatNeverPauseTheWalStartsOverAndIsCutBack) {
    bt::test::ScratchDir dir;
    // No catch-up: only growth wakes the thread, and the writer never pauses for it.
    auto store = OpenStore(dir.Path(), {.checkpointFrames = 100, .checkpointPeriod = 0ms});
    constexpr std::uintmax_t kLimitBytes = (1u << 20) + kFrameBytes;
    // The first commit after a restart writes from the start and cuts the file to the limit. The
    // thread counts a restart only after it, so on a loaded machine the writer may already have
    // grown the WAL again by the time it sees the count: it keeps writing until it sees a restart
    // followed by a cut-back file, which an unpaced checkpointer reaches again and again.
    long long restartsSeen = 0;
    bool cutBack = false;
    int i = 0;
    for (; i < 200000 && !cutBack; ++i) {
        store->SetInt("Key" + std::to_string(i % 40), i);
        if (const long long restarts = store->WalRestartCount(); restarts != restartsSeen) {
            restartsSeen = restarts;
            store->SetInt("Counter", i);
            cutBack = WalFrames(dir.Path()) * kFrameBytes <= kLimitBytes;
        }
    }
    EXPECT_GT(restartsSeen, 0) << "after " << i << " writes";
    EXPECT_TRUE(cutBack) << "after " << i << " writes and " << restartsSeen << " restarts";
    EXPECT_EQ(store->LastError(), "");
}

TEST(PrefsCheckpointTest, GrowthAloneWakesTheThread) {
    bt::test::ScratchDir dir;
    OpenStore(dir.Path(), {}); // made and closed: the next open starts on an empty WAL
    auto store = OpenStore(dir.Path(), {.checkpointFrames = 50, .checkpointPeriod = 0ms});
    for (int i = 0; i < 49; ++i)
        store->SetInt("Counter", i);
    EXPECT_EQ(store->CheckpointCount(), 0);
    store->SetInt("Counter", 49);
    // Without a period there is no catch-up to wait for; the fiftieth frame asked for one.
    for (int i = 0; i < 30000 && store->CheckpointCount() == 0; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(store->CheckpointCount(), 1);
}

} // namespace
