/*
 * Keeps coroutine frames and delayed calls in two lists and polls them in the frame phases. Start
 * runs a routine up to its first wait; Arm then notes what it waits for, and a later RunPass asks
 * Ready and hands due entries to Resume, which finishes or re-arms them. Routines and calls may
 * start or stop others while they run, so entries are marked first and erased once no loop depends
 * on their positions.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Clock.h"

namespace engine {
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_entries)
        if (e.handle)
            e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    if (!owner.IsActiveAndEnabled()) {
        log::Warn("routine not started: {} is not active and enabled", owner.TypeName());
        h.destroy();
        return {};
    }
    Entry e;
    e.handle = h;
    e.owner = &owner;
    e.id = ++m_nextId;
    m_entries.push_back(e);
    const std::uint64_t id = e.id;
    Resume(m_entries.size() - 1);
    return RoutineHandle{id};
}

// Kind None marks the entry as running, so Stop and StopAll only flag it, and the raised depth
// keeps Compact from moving entries under the index. The entry is fetched again after resume()
// because the routine may have started others and made the vector reallocate.
void RoutineScheduler::Resume(size_t index) {
    Routine::Handle h = m_entries[index].handle;
    ++m_passDepth;
    m_entries[index].kind = WaitKind::None;
    h.resume();
    --m_passDepth;
    Entry& e = m_entries[index];
    if (e.stopped || h.done()) {
        h.destroy();
        e.handle = {};
        e.stopped = true;
    } else {
        Arm(e);
    }
}

// The deadline counts from the clock at this moment: WaitSeconds(0.5) reached at time 2.0 gives
// until = 2.5. A routine that suspended without ever placing a request waits for the next frame.
void RoutineScheduler::Arm(Entry& e) {
    const WaitRequest& w = e.handle.promise().wait;
    e.kind = w.kind == WaitKind::None ? WaitKind::NextFrame : w.kind;
    e.frame = m_clock.FrameCount();
    e.serial = ++m_serial;
    if (e.kind == WaitKind::Seconds)
        e.until = m_clock.TimeAsDouble() + w.seconds;
    else if (e.kind == WaitKind::RealSeconds)
        e.until = m_clock.UnscaledTimeAsDouble() + w.seconds;
}

// Two guards keep a routine from resuming twice in one pass. Fixed-step and end-of-frame waits
// compare serials: with m_serial at 7 the pass gets 8, and a wait armed during it gets 8 or more,
// so the test fails until the next pass. The other kinds need a later frame than the one they were
// armed in, so even WaitSeconds(0) waits for the next frame.
bool RoutineScheduler::Ready(const Entry& e, WaitKind phase, std::uint64_t passSerial) const {
    if (e.stopped || !e.handle || e.kind == WaitKind::None)
        return false;
    switch (phase) {
    case WaitKind::FixedStep:
    case WaitKind::EndOfFrame:
        return e.kind == phase && e.serial < passSerial;
    default:
        break;
    }
    if (e.frame >= m_clock.FrameCount())
        return false;
    switch (e.kind) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Seconds:
        return m_clock.TimeAsDouble() + kTimeEpsilon >= e.until;
    case WaitKind::RealSeconds:
        return m_clock.UnscaledTimeAsDouble() + kTimeEpsilon >= e.until;
    case WaitKind::Condition: {
        const auto& c = e.handle.promise().wait.condition;
        // An empty condition counts as met; calling an empty std::function would throw.
        return !c || c();
    }
    default:
        return false;
    }
}

void RoutineScheduler::RunPass(WaitKind phase) {
    const std::uint64_t passSerial = m_serial + 1;
    ++m_passDepth;
    // Goes by index and rereads the size, since a resumed routine can append entries.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (Ready(m_entries[i], phase, passSerial))
            Resume(i);
    --m_passDepth;
    Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    RunPass(WaitKind::FixedStep);
}
void RoutineScheduler::ResumeFrame() {
    RunPass(WaitKind::NextFrame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    RunPass(WaitKind::EndOfFrame);
}

void RoutineScheduler::Compact() {
    if (m_passDepth > 0)
        return;
    std::erase_if(m_entries, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : m_entries) {
        if (e.id != handle.id || !e.handle || e.stopped)
            continue;
        e.stopped = true;
        // A routine that stops itself (or whose owner it disables) is finished by Resume once it
        // has suspended; destroying the frame it is running in would be fatal.
        if (e.kind != WaitKind::None) {
            e.handle.destroy();
            e.handle = {};
        }
        break;
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : m_entries) {
        if (e.owner != &owner || !e.handle || e.stopped)
            continue;
        e.stopped = true;
        if (e.kind != WaitKind::None) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && e.handle && !e.stopped; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const Entry& e) { return e.handle && !e.stopped; }));
}

void RoutineScheduler::Invoke(Component& owner, std::string name, double delay, std::function<void()> fn,
                              bool realtime) {
    Call c;
    c.owner = &owner;
    c.name = std::move(name);
    c.fn = std::move(fn);
    c.realtime = realtime;
    c.at = (realtime ? m_clock.UnscaledTimeAsDouble() : m_clock.TimeAsDouble()) + delay;
    // RunInvokes skips calls booked in the current frame, so a zero delay runs in the next frame
    // at the earliest.
    c.frame = m_clock.FrameCount();
    m_calls.push_back(std::move(c));
}

// One name can be booked several times, and all its pending calls are cancelled. While RunInvokes
// is looping they are only marked, because erasing would shift its index.
void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& c : m_calls)
        if (c.owner == &owner && c.name == name)
            c.cancelled = true;
    if (!m_runningCalls)
        std::erase_if(m_calls, [](const Call& c) { return c.cancelled; });
}

void RoutineScheduler::CancelAllInvokes(const Component& owner) {
    for (auto& c : m_calls)
        if (c.owner == &owner)
            c.cancelled = true;
    if (!m_runningCalls)
        std::erase_if(m_calls, [](const Call& c) { return c.cancelled; });
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == &owner && c.name == name; });
}

void RoutineScheduler::RunInvokes() {
    if (m_calls.empty())
        return;
    m_runningCalls = true;
    for (size_t i = 0; i < m_calls.size(); ++i) {
        Call& c = m_calls[i];
        if (c.cancelled || c.frame >= m_clock.FrameCount())
            continue;
        const double now = c.realtime ? m_clock.UnscaledTimeAsDouble() : m_clock.TimeAsDouble();
        if (now + kTimeEpsilon < c.at)
            continue;
        // The call is marked spent and its function moved out before it runs: fn may book a new
        // call, which can reallocate m_calls and leave c dangling.
        c.cancelled = true;
        std::function<void()> fn = std::move(c.fn);
        fn();
    }
    m_runningCalls = false;
    std::erase_if(m_calls, [](const Call& c) { return c.cancelled; });
}

} // namespace engine
