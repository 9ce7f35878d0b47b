#include "engine/prefs/WalCheckpointer.h"

#include <sched.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The writer holds the write lock only while it commits and lets go between commits; a RESTART
// checkpoint takes it in such a gap. It yields rather than sleeps, so it catches a gap of
// microseconds, and gives up after a few thousand tries (the next checkpoint tries again).
constexpr int kRestartTries = 4000;

int YieldUntilFree(void*, int count) {
    if (count >= kRestartTries)
        return 0;
    sched_yield();
    return 1;
}

} // namespace

WalCheckpointer::WalCheckpointer(sqlite3* connection, int frames, std::chrono::milliseconds period)
    : m_db(connection), m_frames(frames), m_period(period) {
    sqlite3_busy_handler(m_db, &YieldUntilFree, nullptr);
    m_thread = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
    sqlite3_close_v2(m_db);
}

void WalCheckpointer::OnCommit(int walFrames) {
    m_commits.store(m_commits.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    if (walFrames < m_framesAtRequest)
        m_framesAtRequest = 0; // the WAL has started over
    if (m_frames <= 0 || walFrames - m_framesAtRequest < m_frames)
        return;
    m_framesAtRequest = walFrames;
    if (m_requested.exchange(true))
        return;
    // The lock pairs with the thread's wait, so the wake-up cannot slip in between its check of
    // the flag and its going to sleep.
    { std::lock_guard lock(m_mutex); }
    m_wake.notify_one();
}

long long WalCheckpointer::Count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

bool WalCheckpointer::WaitUntilCaughtUp(std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_mutex);
    return m_done.wait_for(lock, limit, [&] { return m_caughtUpTo >= m_commits.load(); });
}

bool WalCheckpointer::WaitForWork(std::unique_lock<std::mutex>& lock, Clock::time_point lastCheckpoint) {
    const auto woken = [this] { return m_stop || m_requested.load(); };
    for (;;) {
        if (woken())
            return !m_stop;
        const std::uint64_t commits = m_commits.load();
        if (m_period.count() <= 0) {
            m_wake.wait(lock, woken);
            continue;
        }
        if (commits == m_caughtUpTo) {
            // Nothing to catch up: look again in a period (commits do not wake the thread).
            m_wake.wait_for(lock, m_period, woken);
            continue;
        }
        if (const auto due = lastCheckpoint + m_period; Clock::now() < due) {
            m_wake.wait_until(lock, due, woken);
            continue;
        }
        // Due: go once the writer has been quiet for a moment, so this one can copy everything.
        if (m_wake.wait_for(lock, kQuiet, woken))
            continue;
        if (m_commits.load() == commits)
            return true;
    }
}

void WalCheckpointer::Run() {
    std::unique_lock lock(m_mutex);
    auto lastCheckpoint = Clock::now();
    while (WaitForWork(lock, lastCheckpoint)) {
        m_requested.store(false);
        const std::uint64_t commits = m_commits.load(std::memory_order_acquire);
        lock.unlock();
        const bool everything = Checkpoint();
        lock.lock();
        if (everything)
            m_caughtUpTo = commits;
        lastCheckpoint = Clock::now();
        ++m_count;
        m_done.notify_all();
    }
}

bool WalCheckpointer::Checkpoint() {
    int walFrames = 0;
    int copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copied);
    const bool everything = rc == SQLITE_OK && copied == walFrames;
    if (everything && walFrames > 0) {
        // The copy is done, without any lock the writer needs. A PASSIVE checkpoint never starts
        // the WAL over, so under writes that never pause it would grow for good: RESTART takes the
        // write lock just long enough to copy what came in meanwhile and to make the next commit
        // write from the start of the file (which it then cuts back to journal_size_limit).
        int restartFrames = 0;
        rc = sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_RESTART, &restartFrames, &copied);
        if (rc == SQLITE_OK)
            m_restarts.fetch_add(1, std::memory_order_relaxed);
    }
    // BUSY only means the lock was taken (the writer, or the store closing); the next one catches up.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        log::Error("prefs: checkpoint of {} failed: {}", sqlite3_db_filename(m_db, "main"),
                   sqlite3_errmsg(m_db));
    return everything;
}

} // namespace engine
