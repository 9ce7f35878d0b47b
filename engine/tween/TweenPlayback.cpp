// The time side of tweens: advancing, delays, loops, sequences and their callbacks, and ending.
// Values are applied by TweenApply.cpp; this file only decides which time to show.
#include <algorithm>
#include <cmath>

#include "engine/time/Clock.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

using tween::Kind;
using tween::kNoIndex;
using tween::Record;
using tween::State;

namespace {
// Most loop passes a sequence plays through in one update; a tiny loop under a long frame skips the
// callbacks of the passes between.
constexpr double kMaxPassesPerUpdate = 8;
} // namespace

void TweenSystem::AfterUpdate() {
    RunOwed();
    const double scaled = m_clock ? m_clock->DeltaTime() : 0.0;
    const double unscaled = m_clock ? m_clock->UnscaledDeltaTime() : 0.0;
    // Tweens made from here on (in callbacks) are past `count`: they wait for the next update.
    const size_t count = m_active.size();
    for (size_t k = 0; k < count; ++k) {
        const std::uint32_t i = m_active[k];
        Record& r = m_records[i];
        if (r.state != State::Alive || r.parent != kNoIndex)
            continue;
        if (!TargetsAlive(i)) {
            MarkDead(i); // paused or not: its object is gone
            continue;
        }
        if (!r.playing)
            continue;
        m_updating = i;
        Advance(i, r.ignoreTimeScale ? unscaled : scaled);
        m_updating = kNoIndex;
    }
    RunOwed();
    Sweep();
}

void TweenSystem::Advance(std::uint32_t i, double dt) {
    Record& r = m_records[i];
    if (!r.delayDone) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kTimeEpsilon < r.delay)
            return;
        dt = std::max(0.0, r.delayElapsed - r.delay);
        r.delayDone = true;
    }
    double next = r.position + dt;
    const bool done = !r.Forever() && next + kTimeEpsilon >= r.FullDuration();
    if (done)
        next = r.FullDuration();
    MoveTo(i, next, Mode::Fire);
    if (r.state != State::Alive || !done)
        return; // ended by one of its own callbacks, or still running
    MarkDead(i);
    if (r.onComplete)
        r.onComplete();
}

void TweenSystem::MoveTo(std::uint32_t i, double position, Mode mode) {
    Record& r = m_records[i];
    const bool first = !r.started;
    if (first) {
        r.started = true;
        tween::CaptureStart(r);
    }
    if (r.kind == Kind::Sequence)
        MoveSequence(i, r.position, position, first, mode);
    else
        tween::ApplyAt(r, position);
    r.position = position;
    if (mode == Mode::Fire && r.onUpdate && !Aborted(mode))
        r.onUpdate(tween::ElapsedFraction(r));
}

bool TweenSystem::Aborted(Mode mode) const {
    return mode == Mode::Fire && m_updating != kNoIndex && m_records[m_updating].state != State::Alive;
}

void TweenSystem::MoveSequence(std::uint32_t i, double from, double to, bool first, Mode mode) {
    Record& s = m_records[i];
    const double d = s.duration;
    if (!(d > 0)) {
        // Only callbacks and instant tweens, all at time 0.
        Span(i, 0, 0, first, mode);
        return;
    }
    if (to < from) {
        // A jump back (restart, goto): rewind everything, then replay up to `to` quietly.
        Span(i, 0, -1, false, Mode::Silent);
        from = 0;
        first = true;
        mode = Mode::Silent;
    }
    auto split = [&](double p, double& loop, double& local) {
        loop = std::floor(p / d);
        local = p - loop * d;
        if (!s.Forever() && loop >= s.loops) {
            loop = s.loops - 1;
            local = d;
        }
    };
    double k0, l0, k1, l1;
    split(from, k0, l0);
    split(to, k1, l1);
    if (k0 == k1) {
        SpanLoop(i, k0, l0, l1, first, mode);
        return;
    }
    SpanLoop(i, k0, l0, d, first, mode);
    for (double k = std::max(k0 + 1, k1 - kMaxPassesPerUpdate + 1); k <= k1; ++k) {
        if (Aborted(mode))
            return;
        if (s.loopType == LoopType::Restart)
            Span(i, d, -1, false, Mode::Silent);
        SpanLoop(i, k, 0, k == k1 ? l1 : d, true, mode);
    }
}

void TweenSystem::SpanLoop(std::uint32_t i, double loop, double a, double b, bool includeA, Mode mode) {
    const Record& s = m_records[i];
    if (s.loopType == LoopType::Yoyo && (static_cast<long long>(loop) & 1) == 1)
        Span(i, s.duration - a, s.duration - b, false, mode);
    else
        Span(i, a, b, includeA, mode);
}

void TweenSystem::Span(std::uint32_t i, double a, double b, bool includeA, Mode mode) {
    // The entries are fixed once a sequence has started, and records never move: references hold
    // across the callbacks below.
    Record& s = m_records[i];
    if (b >= a) {
        for (size_t k = 0; k < s.entries.size(); ++k) {
            tween::SequenceEntry& e = s.entries[k];
            if (e.child == kNoIndex) {
                if ((e.start > a || (includeA && e.start >= a)) && e.start <= b)
                    Call(i, static_cast<std::int32_t>(k), mode);
            } else if (b >= e.start) {
                const double local = std::min(b - e.start, e.length);
                if (e.shown != local) {
                    MoveTo(e.child, local, mode);
                    e.shown = local;
                }
                if (local >= e.length && !e.completed) {
                    e.completed = true;
                    Call(e.child, -1, mode);
                }
            }
            if (Aborted(mode))
                return;
        }
        return;
    }
    for (size_t k = s.entries.size(); k-- > 0;) {
        tween::SequenceEntry& e = s.entries[k];
        if (e.child == kNoIndex || e.shown < 0)
            continue;
        const double local = b - e.start;
        if (local <= 0) {
            ShowStart(e.child);
            e.shown = -1;
            e.completed = false;
        } else if (e.shown != std::min(local, e.length)) {
            e.shown = std::min(local, e.length);
            MoveTo(e.child, e.shown, mode);
            e.completed = e.completed && e.shown >= e.length;
        }
        if (Aborted(mode))
            return;
    }
}

void TweenSystem::ShowStart(std::uint32_t i) {
    Record& r = m_records[i];
    if (!r.started)
        return;
    if (r.kind == Kind::Sequence)
        Span(i, 0, -1, false, Mode::Silent);
    else
        tween::ApplyFraction(r, 0);
    r.position = 0;
}

void TweenSystem::Call(std::uint32_t i, std::int32_t entry, Mode mode) {
    Record& r = m_records[i];
    std::function<void()>& fn = entry < 0 ? r.onComplete : r.entries[static_cast<size_t>(entry)].callback;
    if (!fn || mode == Mode::Silent)
        return;
    if (mode == Mode::Defer)
        m_owed.push_back({i, entry});
    else
        fn();
}

void TweenSystem::Stop(std::uint32_t i, bool complete, bool callbacks) {
    Record& r = m_records[i];
    if (r.state != State::Alive)
        return;
    if (!TargetsAlive(i)) {
        MarkDead(i); // its object is gone: nothing to jump to the end, nothing to call
        return;
    }
    if (complete) {
        double end = r.FullDuration();
        if (r.Forever())
            end = r.duration > 0 ? (std::floor(r.position / r.duration) + 1) * r.duration : 0;
        r.delayDone = true;
        MoveTo(i, end, callbacks ? Mode::Defer : Mode::Silent);
    }
    MarkDead(i);
    if (complete && callbacks)
        Call(i, -1, Mode::Defer);
}

void TweenSystem::MarkDead(std::uint32_t i) {
    Record& r = m_records[i];
    if (r.state != State::Alive)
        return;
    r.state = State::Dead;
    m_dead.push_back(i);
    for (const tween::SequenceEntry& e : r.entries)
        if (e.child != kNoIndex)
            MarkDead(e.child);
}

void TweenSystem::RunOwed() {
    // Callbacks owed by kills and completes since the last update, and by those they make.
    for (size_t k = 0; k < m_owed.size(); ++k) {
        const Owed o = m_owed[k];
        Record& r = m_records[o.record];
        std::function<void()>& fn =
            o.entry < 0 ? r.onComplete : r.entries[static_cast<size_t>(o.entry)].callback;
        if (fn)
            fn();
    }
    m_owed.clear();
}

void TweenSystem::Sweep() {
    // Releasing a record destroys its callbacks, whose captures may run code that ends more tweens:
    // those land in m_dead again and go at the next sweep.
    m_sweeping.swap(m_dead);
    for (const std::uint32_t i : m_sweeping) {
        Record& r = m_records[i];
        const std::uint32_t generation = r.generation + 1;
        r.state = State::Free;
        r.parent = kNoIndex;
        r.stringId.clear();
        r.targetToken.reset();
        r.ownerToken.reset();
        r.curve.Clear();
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        r.get = nullptr;
        r.set = nullptr;
        r.waypoints.clear();
        r.path.Clear();
        r.entries.clear();
        r.transform = nullptr;
        r.generation = generation;
        // Records that held a sequence keep its entry storage for the next sequence.
        (r.entries.capacity() > 0 ? m_freeSequences : m_free).push_back(i);
    }
    const bool ended = !m_sweeping.empty();
    m_sweeping.clear();
    if (!ended)
        return; // tweens moved into sequences meanwhile are skipped until the next compaction
    std::erase_if(m_active, [this](std::uint32_t i) {
        const Record& r = m_records[i];
        return r.state != State::Alive || r.parent != kNoIndex;
    });
}

bool TweenSystem::TargetsAlive(std::uint32_t i) const {
    const Record& r = m_records[i];
    if ((r.targetToken && !r.targetToken->alive) || (r.ownerToken && !r.ownerToken->alive))
        return false;
    for (const tween::SequenceEntry& e : r.entries)
        if (e.child != kNoIndex && !TargetsAlive(e.child))
            return false;
    return true;
}

bool TweenSystem::Usable(std::uint32_t i) {
    if (m_records[i].state != State::Alive)
        return false;
    if (TargetsAlive(i))
        return true;
    MarkDead(i);
    return false;
}

bool TweenSystem::HasTarget(std::uint32_t i, int instanceId) const {
    const Record& r = m_records[i];
    if (r.targetToken && r.targetToken->alive && r.targetId == instanceId)
        return true;
    for (const tween::SequenceEntry& e : r.entries)
        if (e.child != kNoIndex && HasTarget(e.child, instanceId))
            return true;
    return false;
}

} // namespace engine
