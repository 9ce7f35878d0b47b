#pragma once
// Checkpoints a WAL database on a thread of its own, through a connection of its own, so that the
// thread that writes never pays for copying the journal back into the database (SQLite's automatic
// checkpoint runs inside the commit that crosses its threshold and stalls it for milliseconds).
// PASSIVE checkpoints never take the write lock: a write on the main connection goes on while one
// runs.
//
// When: each time the WAL has grown by `frames` frames, which bounds its growth during a long
// burst of writes without hammering the disk; and, for what is left, once `period` has passed and
// the writer has paused. A PASSIVE checkpoint that copied everything is followed by a RESTART one,
// which holds the write lock only to copy the frames committed meanwhile and to start the WAL
// over, so the file stays small even under writes that never pause.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
public:
    // Takes ownership of `connection` (opened on the same file, used by this thread only).
    // `frames` 0: no checkpoints on growth; `period` zero: no catch-up.
    WalCheckpointer(sqlite3* connection, int frames, std::chrono::milliseconds period);
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;
    // Stops the thread (a checkpoint under way is finished first) and closes the connection.
    ~WalCheckpointer();

    // Called by the writing thread after each commit with the WAL's size in frames. Takes a lock
    // only when it wakes the thread, once every `frames` frames.
    void OnCommit(int walFrames);

    long long Count() const;
    // Checkpoints that started the WAL over.
    long long RestartCount() const { return m_restarts.load(std::memory_order_relaxed); }
    // Called by the writing thread: blocks until every commit so far is in the database file, or
    // `limit` has passed; says which.
    bool WaitUntilCaughtUp(std::chrono::milliseconds limit) const;

    // How long the writer must have made no commit for a catch-up to start.
    static constexpr std::chrono::milliseconds kQuiet{4};

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    // Waits (with the lock held by `lock`) for the next checkpoint to be due; false on stop.
    bool WaitForWork(std::unique_lock<std::mutex>& lock, Clock::time_point lastCheckpoint);
    bool Checkpoint(); // true when it copied every frame of the WAL

    sqlite3* m_db;
    const int m_frames;
    const std::chrono::milliseconds m_period;

    // Writer's side.
    int m_framesAtRequest = 0;
    std::atomic<std::uint64_t> m_commits{0};
    std::atomic<bool> m_requested{false};

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    mutable std::condition_variable m_done;
    bool m_stop = false;
    std::uint64_t m_caughtUpTo = 0; // every commit up to this one is in the database file
    long long m_count = 0;
    std::atomic<long long> m_restarts{0};
    std::thread m_thread;
};

} // namespace engine
