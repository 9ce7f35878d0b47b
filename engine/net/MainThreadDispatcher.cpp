#include "engine/net/MainThreadDispatcher.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// Every live dispatcher, newest last; the main thread makes and destroys them.
std::vector<MainThreadDispatcher*>& LiveDispatchers() {
    static std::vector<MainThreadDispatcher*> live;
    return live;
}

// A worker answers in microseconds; one that has not kept its promise by then has failed, and the
// game goes on without its answers rather than hanging.
constexpr auto kLongestPromiseWait = std::chrono::seconds(10);

} // namespace

MainThreadDispatcher::MainThreadDispatcher() {
    LiveDispatchers().push_back(this);
}

MainThreadDispatcher::~MainThreadDispatcher() {
    std::erase(LiveDispatchers(), this);
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (LiveDispatchers().empty()) {
        log::Error("MainThreadDispatcher: no dispatcher exists; make a world first");
        return nullptr;
    }
    return LiveDispatchers().back();
}

void MainThreadDispatcher::Enqueue(Action action) {
    Enqueue(std::move(action), 0);
}

void MainThreadDispatcher::Enqueue(Action action, float delay) {
    if (!action)
        return;
    const std::lock_guard lock(m_mutex);
    m_queue.push_back({std::move(action), m_now + std::max(0.0f, delay), m_nextOrder++});
}

void MainThreadDispatcher::EnqueueAt(Action action, double due) {
    if (!action)
        return;
    const std::lock_guard lock(m_mutex);
    m_queue.push_back({std::move(action), due, m_nextOrder++});
}

void MainThreadDispatcher::Promise() {
    const std::lock_guard lock(m_mutex);
    ++m_promises;
}

void MainThreadDispatcher::Keep() {
    {
        const std::lock_guard lock(m_mutex);
        if (m_promises > 0)
            --m_promises;
    }
    m_kept.notify_all();
}

void MainThreadDispatcher::Drain(double now) {
    {
        std::unique_lock lock(m_mutex);
        if (m_promises > 0 &&
            !m_kept.wait_for(lock, kLongestPromiseWait, [this] { return m_promises == 0; })) {
            log::Error("MainThreadDispatcher: {} promised answer(s) never came; going on without them",
                       m_promises);
            m_promises = 0;
        }
        m_now = now;
        // kTimeEpsilon absorbs the rounding of frame deltas summed up.
        auto firstLater = std::stable_partition(m_queue.begin(), m_queue.end(), [now](const Item& item) {
            return item.due <= now + kTimeEpsilon;
        });
        m_running.insert(m_running.end(), std::make_move_iterator(m_queue.begin()),
                         std::make_move_iterator(firstLater));
        m_queue.erase(m_queue.begin(), firstLater);
    }
    std::sort(m_running.begin(), m_running.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Outside the lock: an action may enqueue more.
    for (Item& item : m_running)
        item.action();
    m_running.clear();
}

std::size_t MainThreadDispatcher::Pending() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

} // namespace engine
