#include "engine/net/MainThreadDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// Every live dispatcher, newest last; the main thread makes and destroys them.
std::vector<MainThreadDispatcher*>& LiveDispatchers() {
    static std::vector<MainThreadDispatcher*> live;
    return live;
}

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
    m_queue.push_back({std::move(action), m_now + std::max(0.0f, delay)});
}

void MainThreadDispatcher::Drain(double now) {
    {
        const std::lock_guard lock(m_mutex);
        m_now = now;
        // Stable: actions due together keep the order they were queued in; kTimeEpsilon absorbs
        // the rounding of frame deltas summed up.
        auto firstLater = std::stable_partition(m_queue.begin(), m_queue.end(), [now](const Item& item) {
            return item.due <= now + kTimeEpsilon;
        });
        for (auto it = m_queue.begin(); it != firstLater; ++it)
            m_running.push_back(std::move(it->action));
        m_queue.erase(m_queue.begin(), firstLater);
    }
    // Outside the lock: an action may enqueue more.
    for (Action& action : m_running)
        action();
    m_running.clear();
}

std::size_t MainThreadDispatcher::Pending() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

} // namespace engine
