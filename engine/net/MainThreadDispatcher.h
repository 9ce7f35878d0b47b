#pragma once
// The one way another thread hands work to the game. Any thread may enqueue an action; the queue
// is held under a lock, and the world's frame loop drains it once a frame on the main thread, so
// every action runs between the frame's updates and never inside its physics or UI passes.
//
// Delays count real (unscaled) seconds on the frame clock, which in virtual mode is the virtual
// time, so tests of delayed actions stay deterministic.
//
// A worker thread that answers requests of the main thread can keep a run deterministic too: the
// main thread takes a promise with each request it hands over, and the worker queues its answers
// at the frame-clock time they are due (EnqueueAt) before it keeps the promise. A drain waits for
// every promise taken before it, so an answer is released at the frame it is due however late the
// worker ran.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    MainThreadDispatcher();
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    // The newest live dispatcher (the running world's). Null, with an error logged, when there is
    // none.
    static MainThreadDispatcher* Instance();

    // Runs at the next drain.
    void Enqueue(Action action);
    // Runs at the first drain at least `delay` real seconds after the last drain before the call.
    void Enqueue(Action action, float delay);
    // Runs at the first drain whose time is `due` or later (unscaled seconds of the frame clock).
    void EnqueueAt(Action action, double due);

    // The caller will hand over the answers to a request and then call Keep: until then every drain
    // waits. Each promise must be kept exactly once.
    void Promise();
    void Keep();

    // Runs every action due at `now` (unscaled seconds of the frame clock), earliest due first and,
    // among those due together, in the order queued. Waits first for the promises taken before the
    // call. An action queued while the drain runs waits for the next one, so a drain always ends.
    void Drain(double now);

    // Actions waiting, due or not.
    std::size_t Pending() const;

private:
    struct Item {
        Action action;
        double due = 0;
        std::uint64_t order = 0;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_kept;
    std::vector<Item> m_queue;
    double m_now = 0;
    std::uint64_t m_nextOrder = 0;
    int m_promises = 0;
    // The due actions of the drain that runs; kept to reuse its storage.
    std::vector<Item> m_running;
};

} // namespace engine
