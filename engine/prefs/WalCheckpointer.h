#pragma once
// Checkpoints a WAL database on a thread of its own, through a connection of its own, so that the
// thread that writes never pays for copying the journal back into the database (SQLite's automatic
// checkpoint runs inside the commit that crosses its threshold and stalls it for milliseconds).
// PASSIVE checkpoints never take the write lock: a write on the main connection goes on while one
// runs.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
public:
    // Takes ownership of `connection` (opened on the same file, used by this thread only).
    // Checkpoints when the WAL reaches `frames` frames (0: never on size), and every `period` while
    // commits are waiting in the WAL (zero: never on time).
    WalCheckpointer(sqlite3* connection, int frames, std::chrono::milliseconds period);
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;
    // Stops the thread (a checkpoint under way is finished first) and closes the connection.
    ~WalCheckpointer();

    // Called by the writing thread after each commit with the WAL's size in frames. Takes a lock
    // only when it wakes the thread, once per threshold crossing.
    void OnCommit(int walFrames);

    long long Count() const;
    // Blocks until `count` checkpoints have run or `limit` has passed; says which.
    bool WaitForCount(long long count, std::chrono::milliseconds limit) const;

private:
    void Run();
    void Checkpoint();

    sqlite3* m_db;
    const int m_frames;
    const std::chrono::milliseconds m_period;
    std::atomic<bool> m_requested{false};
    std::atomic<bool> m_dirty{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    mutable std::condition_variable m_done;
    bool m_stop = false;
    long long m_count = 0;
    std::thread m_thread;
};

} // namespace engine
