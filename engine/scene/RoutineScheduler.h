/*
 * Declares the scheduler and its two records, Entry for a coroutine and Call for a delayed
 * function. Stored owner pointers are only compared, so whoever destroys a component must first
 * call StopAll and CancelAllInvokes for it, or its routines and calls stay booked.
 */
#pragma once
// Runs the routines and the delayed calls by name of every component of a world.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Clock;
class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : m_clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes over the routine's frame and runs it up to its first wait before returning. The handle
    // is empty if the routine is empty or the owner is not active and enabled.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    void Invoke(Component& owner, std::string name, double delay, std::function<void()> fn, bool realtime);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Frame phases, called by the world's frame loop.
    void ResumeFixedStep();
    void ResumeFrame();
    void RunInvokes();
    void ResumeEndOfFrame();

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::uint64_t id = 0;
        // None while the routine runs; Stop reads this to tell whether the frame can be destroyed
        // at once.
        WaitKind kind = WaitKind::None;
        double until = 0;
        std::int64_t frame = 0;
        // Taken from m_serial at each arm, so a pass can tell waits older than itself.
        std::uint64_t serial = 0;
        bool stopped = false;
    };
    struct Call {
        const Component* owner = nullptr;
        std::string name;
        std::function<void()> fn;
        double at = 0;
        std::int64_t frame = 0;
        bool realtime = false;
        bool cancelled = false;
    };

    // Resumes one entry and books its next wait; returns false when it has finished.
    void Resume(size_t index);
    void Arm(Entry& e);
    bool Ready(const Entry& e, WaitKind phase, std::uint64_t passSerial) const;
    void RunPass(WaitKind phase);
    void Compact();

    const Clock& m_clock;
    std::vector<Entry> m_entries;
    std::vector<Call> m_calls;
    std::uint64_t m_nextId = 0;
    std::uint64_t m_serial = 0;
    // Above zero while a routine or a pass runs; entries are not erased then.
    int m_passDepth = 0;
    bool m_runningCalls = false;
};

} // namespace engine
