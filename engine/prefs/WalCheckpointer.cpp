#include "engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

WalCheckpointer::WalCheckpointer(sqlite3* connection, int frames, std::chrono::milliseconds period)
    : m_db(connection), m_frames(frames), m_period(period) {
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
    m_dirty.store(true, std::memory_order_relaxed);
    if (m_frames <= 0 || walFrames < m_frames || m_requested.exchange(true))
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

bool WalCheckpointer::WaitForCount(long long count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_mutex);
    return m_done.wait_for(lock, limit, [&] { return m_count >= count; });
}

void WalCheckpointer::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        const auto wanted = [this] { return m_stop || m_requested.load(); };
        if (m_period.count() > 0)
            m_wake.wait_for(lock, m_period, wanted);
        else
            m_wake.wait(lock, wanted);
        if (m_stop)
            break;
        const bool requested = m_requested.exchange(false);
        const bool dirty = m_dirty.exchange(false, std::memory_order_relaxed);
        if (!requested && !dirty)
            continue;
        lock.unlock();
        Checkpoint();
        lock.lock();
        ++m_count;
        m_done.notify_all();
    }
}

void WalCheckpointer::Checkpoint() {
    int walFrames = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copied);
    // BUSY only means another checkpoint was running (the store closing); the next one catches up.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        log::Error("prefs: checkpoint of {} failed: {}", sqlite3_db_filename(m_db, "main"),
                   sqlite3_errmsg(m_db));
}

} // namespace engine
