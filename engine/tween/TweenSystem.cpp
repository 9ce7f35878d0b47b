/*
 * Makes tweens in pooled records, gives out handles to them, builds sequences, and finds tweens by
 * id or target to end or query them. The factory methods go through New, which resets a record and
 * lists it in m_active; the object itself is untouched until the tween is first advanced or
 * completed. A handle is turned back into its record by Live, which refuses ended and reused ones.
 * A tween inside a sequence carries a parent index, so searches here skip it and act on its
 * top-level sequence instead. Ending goes through Stop, which only marks records dead; Sweep frees
 * them later, so indices stay valid during the loops here.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"

namespace engine {

using tween::Channel;
using tween::Kind;
using tween::kNoIndex;
using tween::Record;
using tween::State;

namespace {

// What a kill or a complete by id picks out among the top-level tweens.
auto ByIntId(int id) {
    // The id is captured by value, so the returned matcher does not depend on this function's
    // parameter. The index goes unused here; it is passed for matchers that call HasTarget.
    return [id](std::uint32_t, const auto& r) { return r.intId == id; };
}
auto ByStringId(std::string_view id) {
    // This captures a view, not a copy: the caller's characters must stay valid until the search
    // ends.
    return [id](std::uint32_t, const auto& r) { return r.stringId == id; };
}
auto ByObjectId(int instanceId) {
    return [instanceId](std::uint32_t, const auto& r) { return r.objectId == instanceId; };
}

// Durations and delays from content or code: negative and NaN count as 0.
double NonNegative(float seconds) {
    // The comparison is false for NaN, which therefore takes the 0 branch; std::max would depend
    // on the order of its arguments.
    return seconds > 0 ? static_cast<double>(seconds) : 0.0;
}

std::uint8_t AxisMask(Axis axis) {
    // One bit per component: an axis of value 2 gives 0b100, so only the third component is
    // written.
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(axis));
}

// The other two components stay 0 and are harmless only because the caller pairs this with
// AxisMask, which keeps them from being written.
Vec3 OnAxis(Axis axis, float value) {
    Vec3 v(0);
    v[static_cast<int>(axis)] = value;
    return v;
}

} // namespace

TweenSystem::TweenSystem() {
    // AfterUpdate takes both time steps as 0 when m_clock is null, so no time passes for tweens
    // made here without a world.
    if (World* world = World::Current())
        m_clock = &world->Time();
    else
        log::Error("TweenSystem made outside a world: its tweens will not advance");
}

// Only the address is kept, so the clock must live as long as the system is updated.
TweenSystem::TweenSystem(const Clock& clock) : m_clock(&clock) {}

TweenSystem::~TweenSystem() = default;

namespace {
constexpr std::size_t kPathReserve = 12;
constexpr int kPathSamplesReserve = 10; // a ball's flight back samples each segment 10 times
} // namespace

// Takes a record from a free list, or grows the pool, and returns its index. A null target leaves
// both tokens empty, which TargetsAlive counts as alive, so such a tween is not tied to an
// object's life.
std::uint32_t TweenSystem::New(Kind kind, const Object* target, float duration) {
    std::uint32_t i;
    // Sequences prefer records that already have entry storage, and other kinds leave those alone
    // while m_free has any. Each falls back to the other list before the pool grows; if both are
    // empty, the reference is to an empty list and the branch below adds a record.
    std::vector<std::uint32_t>& free =
        (kind == Kind::Sequence && !m_freeSequences.empty()) || m_free.empty() ? m_freeSequences : m_free;
    if (!free.empty()) {
        i = free.back();
        free.pop_back();
    } else {
        // The index is the size before the add: with 5 records the new one is number 5.
        i = static_cast<std::uint32_t>(m_records.size());
        m_records.emplace_back();
        // Room for a path of a dozen points now, while the pool grows: records are reused in any
        // order, and a path tween on one that never held a path would allocate in a steady frame.
        m_records.back().waypoints.reserve(kPathReserve);
        m_records.back().path.Reserve(kPathReserve, kPathSamplesReserve);
    }
    Record& r = m_records[i];
    // Sweep has already emptied the strings, tokens, callbacks and vectors of a reused record, so
    // they are not cleared again. The generation is left alone too: Sweep raised it, and resetting
    // it would make old handles match this new tween.
    r.state = State::Alive;
    r.kind = kind;
    r.parent = kNoIndex;
    r.playing = true;
    r.started = false;
    // With no delay to wait for, Advance goes straight to moving the position.
    r.delayDone = true;
    r.ignoreTimeScale = false;
    r.relative = false;
    r.useCurve = false;
    r.intId = kNoTweenId;
    r.objectId = 0;
    r.targetId = 0;
    if (target) {
        r.targetToken = target->Token();
        r.targetId = target->InstanceId();
        r.ownerToken = target->Token();
    }
    r.delay = 0;
    r.delayElapsed = 0;
    r.duration = NonNegative(duration);
    r.position = 0;
    r.loops = 1;
    r.loopType = LoopType::Restart;
    // A sequence's own time line runs evenly; the tweens in it carry the eases.
    r.ease = kind == Kind::Sequence ? Ease::Linear : kDefaultEase;
    r.transform = nullptr;
    r.mask = 0b111;
    r.typeMask = 0b111;
    r.rotateMode = RotateMode::Shortest;
    r.from = Vec4(0);
    r.to = Vec4(0);
    r.vibrato = 10;
    r.elasticity = 1;
    r.jumps = 1;
    r.jumpHeight = 0;
    r.samplesPerSegment = 10;
    r.lastInsert = 0;
    // Added at the end, so an AfterUpdate or StopWhere loop in progress, which took its count
    // beforehand, does not reach this tween.
    m_active.push_back(i);
    return i;
}

std::uint32_t TweenSystem::NewChannel(Transform& t, Channel channel, std::uint8_t mask, const Vec3& to,
                                      float duration) {
    // The life token is that of the transform's game object; once it is gone the tween is marked
    // dead before r.transform would be used again.
    const std::uint32_t i = New(Kind::Channel, &t.gameObject(), duration);
    Record& r = m_records[i];
    r.transform = &t;
    r.channel = channel;
    r.mask = mask;
    r.to = Vec4(to, 0);
    return i;
}

std::uint32_t TweenSystem::NewValue(const Object* target, float duration, std::uint8_t mask,
                                    std::uint8_t typeMask, const Vec4& to) {
    const std::uint32_t i = New(Kind::Value, target, duration);
    Record& r = m_records[i];
    r.mask = mask;
    r.typeMask = typeMask;
    r.to = to;
    return i;
}

Tween TweenSystem::Move(Transform& t, const Vec3& to, float d) {
    return Handle(NewChannel(t, Channel::Position, 0b111, to, d));
}
Tween TweenSystem::Move(Transform& t, Axis axis, float to, float d) {
    return Handle(NewChannel(t, Channel::Position, AxisMask(axis), OnAxis(axis, to), d));
}
Tween TweenSystem::MoveLocal(Transform& t, const Vec3& to, float d) {
    return Handle(NewChannel(t, Channel::LocalPosition, 0b111, to, d));
}
Tween TweenSystem::MoveLocal(Transform& t, Axis axis, float to, float d) {
    return Handle(NewChannel(t, Channel::LocalPosition, AxisMask(axis), OnAxis(axis, to), d));
}
Tween TweenSystem::Rotate(Transform& t, const Vec3& euler, float d, RotateMode mode) {
    const std::uint32_t i = NewChannel(t, Channel::Rotation, 0b111, euler, d);
    // Set after the record is made but before the tween can start, since CaptureStart runs only on
    // its first move.
    m_records[i].rotateMode = mode;
    return Handle(i);
}
Tween TweenSystem::RotateLocal(Transform& t, const Vec3& euler, float d, RotateMode mode) {
    const std::uint32_t i = NewChannel(t, Channel::LocalRotation, 0b111, euler, d);
    m_records[i].rotateMode = mode;
    return Handle(i);
}
Tween TweenSystem::Scale(Transform& t, const Vec3& to, float d) {
    return Handle(NewChannel(t, Channel::LocalScale, 0b111, to, d));
}
Tween TweenSystem::Scale(Transform& t, float uniform, float d) {
    return Scale(t, Vec3(uniform), d);
}
Tween TweenSystem::Scale(Transform& t, Axis axis, float to, float d) {
    return Handle(NewChannel(t, Channel::LocalScale, AxisMask(axis), OnAxis(axis, to), d));
}

Tween TweenSystem::MovePath(Transform& t, std::span<const Vec3> points, float d, int samplesPerSegment,
                            bool local) {
    const std::uint32_t i = New(Kind::Path, &t.gameObject(), d);
    Record& r = m_records[i];
    r.transform = &t;
    r.channel = local ? Channel::LocalPosition : Channel::Position;
    // At least one sample per segment, even when the caller passes 0 or a negative number.
    r.samplesPerSegment = std::max(1, samplesPerSegment);
    r.waypoints.clear();
    // Slot 0 is a placeholder, so 3 given points make 4 waypoints. Up to 11 points fit the storage
    // New reserved.
    r.waypoints.push_back(Vec3(0)); // the start, read when the tween starts
    r.waypoints.insert(r.waypoints.end(), points.begin(), points.end());
    return Handle(i);
}

Tween TweenSystem::PunchScale(Transform& t, const Vec3& amplitude, float d, int vibrato, float elasticity) {
    const std::uint32_t i = New(Kind::Punch, &t.gameObject(), d);
    Record& r = m_records[i];
    r.transform = &t;
    r.channel = Channel::LocalScale;
    r.to = Vec4(amplitude, 0);
    r.vibrato = vibrato;
    r.elasticity = elasticity;
    return Handle(i);
}

// Local: a punched object is usually a child settling on a point of its parent, and a local punch
// stays on that point while the parent moves.
Tween TweenSystem::PunchPosition(Transform& t, const Vec3& amplitude, float d, int vibrato,
                                 float elasticity) {
    // Reuses the scale punch and then switches the channel. That is sound because the start value
    // is not captured until the tween first moves, by which time the channel is final.
    Tween h = PunchScale(t, amplitude, d, vibrato, elasticity);
    m_records[h.m_index].channel = Channel::LocalPosition;
    return h;
}

Tween TweenSystem::Jump(Transform& t, const Vec3& to, float height, int count, float d) {
    const std::uint32_t i = New(Kind::Jump, &t.gameObject(), d);
    Record& r = m_records[i];
    r.transform = &t;
    r.to = Vec4(to, 0);
    r.jumpHeight = height;
    // A count of 0 or less becomes one hop.
    r.jumps = std::max(1, count);
    return Handle(i);
}

Tween TweenSystem::DelayedCall(float delay, std::function<void()> callback) {
    // The wait is the tween's duration, not its delay, so the callback is simply its onComplete.
    // Killing it without completing drops the call; completing it with callbacks queues the call
    // for RunOwed. Inside a sequence the wait takes up that much of the timeline.
    const std::uint32_t i = New(Kind::Callback, nullptr, delay);
    m_records[i].onComplete = std::move(callback);
    return Handle(i);
}

Sequence TweenSystem::CreateSequence() {
    // The duration starts at 0 and grows with each addition. The sequence has no target of its
    // own, but TargetsAlive looks through its entries, so one lost object in a child ends the
    // whole sequence.
    const std::uint32_t i = New(Kind::Sequence, nullptr, 0);
    return Sequence(this, i, m_records[i].generation);
}

// --- handles ---------------------------------------------------------------------------------

Record* TweenSystem::Live(const Tween& t) {
    // Handles from another system or past the end of the pool give null before the record is read.
    if (t.m_system != this || t.m_index >= m_records.size())
        return nullptr;
    Record& r = m_records[t.m_index];
    // The generation rejects a handle whose record was freed and reused; the state rejects a tween
    // that has ended but is not yet swept.
    return r.generation == t.m_generation && r.state == State::Alive ? &r : nullptr;
}

const Record* TweenSystem::Live(const Tween& t) const {
    // The cast is harmless because the other overload changes nothing, and the result is const
    // again.
    return const_cast<TweenSystem*>(this)->Live(t);
}

Record* TweenSystem::LiveTopLevel(const Tween& t) {
    Record* r = Live(t);
    // An ended or stale handle gives null quietly; only a living child of a sequence is worth the
    // warning.
    if (r && r->parent != kNoIndex) {
        log::Warn("a tween inside a sequence is controlled through its sequence");
        return nullptr;
    }
    return r;
}

// --- sequences -------------------------------------------------------------------------------

void TweenSystem::AddToSequence(const Sequence& sequence, const Tween& tween, Placement placement,
                                float time) {
    // Ended or stale handles are ignored without a message.
    Record* s = Live(sequence);
    Record* c = Live(tween);
    if (!s || !c)
        return;
    // Span relies on entries staying fixed once the sequence runs. A nested sequence is closed as
    // well, because its parent has already copied its length and would not see it grow.
    if (s->kind != Kind::Sequence || s->started || s->parent != kNoIndex) {
        log::Error("a sequence takes additions only before it starts and before it is nested");
        return;
    }
    // A tween has one parent at most, and a sequence cannot hold itself. As nested sequences take
    // no additions, no cycle can form, which the recursive MarkDead, TargetsAlive and HasTarget
    // depend on.
    if (c->started || c->parent != kNoIndex || c == s) {
        log::Error("only a fresh tween (not started, in no sequence) can be added to a sequence");
        return;
    }
    // Append starts at the current end, Join at the point where the last tween was placed, and
    // otherwise the given time is used, with negatives as 0.
    const double at = placement == Placement::Append ? s->duration
                      : placement == Placement::Join ? s->lastInsert
                                                     : NonNegative(time);
    // Recorded without the child's delay, so a later Join lines up with the placement point and
    // not with the delayed start.
    s->lastInsert = at;
    // An endless child would have infinite length and the sequence could never end, so it plays
    // one loop. This must come before FullDuration is read below.
    if (c->Forever())
        c->loops = 1;
    tween::SequenceEntry e;
    e.child = tween.m_index;
    // The delay moves into the entry's start and is then cleared on the child, so it is not
    // counted twice. Appending a tween with delay 0.5, duration 1 and 2 loops to a 2-second
    // sequence gives start 2.5, length 2 and a new duration of 4.5, while lastInsert is 2.
    e.start = at + c->delay;
    e.length = c->FullDuration();
    c->delay = 0;
    c->delayDone = true;
    c->parent = sequence.m_index;
    // The maximum keeps a joined or inserted tween that ends early from shortening the sequence.
    s->duration = std::max(s->duration, e.start + e.length);
    s->entries.push_back(std::move(e));
}

void TweenSystem::AddCallback(const Sequence& sequence, std::function<void()> callback, bool append,
                              float time) {
    Record* s = Live(sequence);
    if (!s || s->kind != Kind::Sequence)
        return;
    if (s->started || s->parent != kNoIndex) {
        log::Error("a sequence takes additions only before it starts and before it is nested");
        return;
    }
    // The child stays kNoIndex, which marks the entry as a callback. lastInsert is not touched, so
    // a Join after a callback still lines up with the last tween.
    tween::SequenceEntry e;
    e.start = append ? s->duration : NonNegative(time);
    e.callback = std::move(callback);
    // A callback placed past the end stretches the sequence to reach it: at time 3 in a 2-second
    // sequence, the duration becomes 3.
    s->duration = std::max(s->duration, e.start);
    s->entries.push_back(std::move(e));
}

void TweenSystem::AddInterval(const Sequence& sequence, float seconds) {
    Record* s = Live(sequence);
    if (!s || s->kind != Kind::Sequence)
        return;
    if (s->started || s->parent != kNoIndex) {
        log::Error("a sequence takes additions only before it starts and before it is nested");
        return;
    }
    // No entry is added; the end just moves, so the next Append starts later and an interval added
    // last holds the sequence open.
    s->duration += NonNegative(seconds);
}

// --- kills, completes, queries ---------------------------------------------------------------

template <class Match>
int TweenSystem::StopWhere(Match match, bool complete, bool callbacks) {
    // Only tweens that exist now: those that completing ones make on the way are left alone.
    const size_t count = m_active.size();
    int stopped = 0;
    // Indexing, not iterators, because a setter run while completing may make tweens and grow
    // m_active.
    for (size_t k = 0; k < count; ++k) {
        const std::uint32_t i = m_active[k];
        const Record& r = m_records[i];
        // Ended tweens stay listed until Sweep, and children may too; both are passed over, so a
        // sequence counts as one.
        if (r.state != State::Alive || r.parent != kNoIndex || !match(i, r))
            continue;
        // Without `complete` no callbacks run, whatever `callbacks` says. With both, they are
        // queued for RunOwed and not called from here.
        Stop(i, complete, callbacks);
        ++stopped;
    }
    return stopped;
}

template <class Match>
bool TweenSystem::AnyWhere(Match match) const {
    // Paused and still delayed tweens count as well, since only the state and parent are checked.
    for (const std::uint32_t i : m_active) {
        const Record& r = m_records[i];
        if (r.state == State::Alive && r.parent == kNoIndex && match(i, r))
            return true;
    }
    return false;
}

int TweenSystem::KillAll(bool complete, std::span<const int> exceptIntIds) {
    return StopWhere(
        [&](std::uint32_t, const Record& r) {
            // Tweens without an int id are stopped even if kNoTweenId is in the list of
            // exceptions.
            return r.intId == kNoTweenId ||
                   std::find(exceptIntIds.begin(), exceptIntIds.end(), r.intId) == exceptIntIds.end();
        },
        complete, true);
}

int TweenSystem::Kill(int id, bool complete) {
    // Without this test, kNoTweenId would match every tween that was given no id. The string and
    // object overloads guard their empty values for the same reason.
    if (id == kNoTweenId)
        return 0;
    return StopWhere(ByIntId(id), complete, true);
}

int TweenSystem::Kill(std::string_view id, bool complete) {
    if (id.empty())
        return 0;
    return StopWhere(ByStringId(id), complete, true);
}

int TweenSystem::Kill(ObjectId id, bool complete) {
    if (id.instanceId == 0)
        return 0;
    return StopWhere(ByObjectId(id.instanceId), complete, true);
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
    const int instanceId = target.InstanceId();
    // HasTarget also searches nested children, so a sequence with one child on this target is
    // ended whole, its other children included.
    return StopWhere([&](std::uint32_t i, const Record&) { return HasTarget(i, instanceId); }, complete,
                     true);
}

int TweenSystem::KillTarget(const Transform& target, bool complete) {
    return KillTarget(target.gameObject(), complete);
}

int TweenSystem::Complete(int id, bool withCallbacks) {
    if (id == kNoTweenId)
        return 0;
    return StopWhere(ByIntId(id), true, withCallbacks);
}

int TweenSystem::Complete(std::string_view id, bool withCallbacks) {
    if (id.empty())
        return 0;
    return StopWhere(ByStringId(id), true, withCallbacks);
}

int TweenSystem::Complete(ObjectId id, bool withCallbacks) {
    if (id.instanceId == 0)
        return 0;
    return StopWhere(ByObjectId(id.instanceId), true, withCallbacks);
}

int TweenSystem::CompleteTarget(const Object& target, bool withCallbacks) {
    const int instanceId = target.InstanceId();
    return StopWhere([&](std::uint32_t i, const Record&) { return HasTarget(i, instanceId); }, true,
                     withCallbacks);
}

int TweenSystem::CompleteTarget(const Transform& target, bool withCallbacks) {
    return CompleteTarget(target.gameObject(), withCallbacks);
}

bool TweenSystem::IsTweening(int id) const {
    return id != kNoTweenId && AnyWhere(ByIntId(id));
}

bool TweenSystem::IsTweening(std::string_view id) const {
    return !id.empty() && AnyWhere(ByStringId(id));
}

bool TweenSystem::IsTweening(ObjectId id) const {
    // Instance id 0 means no object id, so it never counts as a match.
    return id.instanceId != 0 && AnyWhere(ByObjectId(id.instanceId));
}

bool TweenSystem::IsTweening(const Object& target) const {
    const int instanceId = target.InstanceId();
    return AnyWhere([&](std::uint32_t i, const Record&) { return HasTarget(i, instanceId); });
}

bool TweenSystem::IsTweening(const Transform& target) const {
    return IsTweening(target.gameObject());
}

size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    // The size of m_active would be too high: it can still hold ended tweens and ones since moved
    // into sequences. Each test adds 1 or 0.
    for (const std::uint32_t i : m_active)
        n += m_records[i].state == State::Alive && m_records[i].parent == kNoIndex;
    return n;
}

} // namespace engine
