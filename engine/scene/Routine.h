#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine is a function returning
// `Routine` that waits with `co_await`:
//
//   engine::Routine Blink() {
//       co_await engine::WaitSeconds(0.5f);        // scaled game time
//       co_await engine::WaitRealSeconds(0.1f);    // unscaled time
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([this] { return ready; });
//   }
//   StartRoutine(Blink());
//
// The scheduler owns the coroutine frames; stopping a routine (or disabling its owner) destroys
// the frame, so nothing resumes into a dead component.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WaitKind : std::uint8_t {
    None,        // just started, or finished
    NextFrame,   // after the next frame's updates
    Seconds,     // scaled game time
    RealSeconds, // unscaled time
    EndOfFrame,  // after all updates and the tween update of this frame
    FixedStep,   // after the next physics step
    Condition,   // re-tested once per frame, from the next frame on
};

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Routines start suspended; the scheduler runs the first leg once it has registered it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_handle)
            m_handle.destroy();
    }

    Handle Release() { return std::exchange(m_handle, {}); }

private:
    Handle m_handle;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
} // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{WaitKind::Seconds, seconds, {}}};
}
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {{WaitKind::RealSeconds, seconds, {}}};
}
inline detail::WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
inline detail::WaitAwaiter NextFixedStep() {
    return {{WaitKind::FixedStep, 0, {}}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{WaitKind::Condition, 0, std::move(condition)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

} // namespace engine
