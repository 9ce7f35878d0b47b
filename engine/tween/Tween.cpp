/*
 * Carries out calls on tween handles by finding the record behind them in the tween system. A
 * handle keeps only the system, an index and a generation, so each call looks the record up again
 * and does nothing, or returns a neutral value, when there is none. Settings are written straight
 * into the record, whereas ending and jumping go through the system's Stop and MoveTo. The
 * sequence builders only pass their arguments on to the system.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

using tween::kNoIndex;
using tween::Record;

// The two SetEase overloads share the useCurve flag, so the last call wins. This one leaves the
// stored curve in place and merely stops it being used.
Tween& Tween::SetEase(Ease ease) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr) {
        r->ease = ease;
        r->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr) {
        r->curve = curve;
        r->useCurve = true;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    Record* r = m_system ? m_system->Live(*this) : nullptr;
    if (!r)
        return *this;
    if (r->parent != kNoIndex) {
        log::Warn("a tween inside a sequence keeps the delay it had when it was added");
        return *this;
    }
    // Negative and NaN delays become 0. The wait starts over on each call, and a delay of 0 is
    // marked done at once.
    r->delay = seconds > 0 ? seconds : 0.0;
    r->delayElapsed = 0;
    r->delayDone = !(r->delay > 0);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr)
        r->relative = relative;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    Record* r = m_system ? m_system->Live(*this) : nullptr;
    if (!r)
        return *this;
    if (r->parent != kNoIndex) {
        log::Warn("a tween inside a sequence keeps the loops it had when it was added");
        return *this;
    }
    // 0 passes would be a tween that never shows anything: it counts as one, like any count below -1.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
    return *this;
}

// The int, string and object ids are separate fields, so a tween can carry all three, and setting
// one leaves the others alone.
Tween& Tween::SetId(int id) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr)
        r->intId = id;
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr)
        r->stringId.assign(id);
    return *this;
}

Tween& Tween::SetId(ObjectId id) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr)
        r->objectId = id.instanceId;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr) {
        // Token and instance id describe the same object and must change together. They are
        // independent of the object id that SetId stores.
        r->targetToken = target.Token();
        r->targetId = target.InstanceId();
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr)
        r->ignoreTimeScale = ignore;
    return *this;
}

// A tween holds one update callback and one completion callback; setting either again replaces the
// earlier one. On an ended tween the callback is simply dropped.
Tween& Tween::OnUpdate(std::function<void(float)> callback) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr)
        r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Record* r = m_system ? m_system->Live(*this) : nullptr)
        r->onComplete = std::move(callback);
    return *this;
}

// Kill passes its complete flag on and leaves callbacks enabled, while Complete does the reverse,
// so Kill(true) and Complete() make the same request.
void Tween::Kill(bool complete) {
    if (m_system && m_system->LiveTopLevel(*this))
        m_system->Stop(m_index, complete, true);
}

void Tween::Complete(bool withCallbacks) {
    if (m_system && m_system->LiveTopLevel(*this))
        m_system->Stop(m_index, true, withCallbacks);
}

void Tween::Pause() {
    if (Record* r = m_system ? m_system->LiveTopLevel(*this) : nullptr)
        r->playing = false;
}

void Tween::Play() {
    if (Record* r = m_system ? m_system->LiveTopLevel(*this) : nullptr)
        r->playing = true;
}

void Tween::Restart() {
    Record* r = m_system ? m_system->LiveTopLevel(*this) : nullptr;
    if (!r || !m_system->Usable(m_index))
        return;
    // A tween that has not started has nothing to rewind, so only its delay is reset. The record
    // is used again after the move, so MoveTo must leave it at the same address; Goto relies on
    // this too.
    if (r->started)
        m_system->MoveTo(m_index, 0, TweenSystem::Mode::Silent);
    r->delayElapsed = 0;
    r->delayDone = !(r->delay > 0);
    r->playing = true;
}

void Tween::Goto(float seconds, bool andPlay) {
    Record* r = m_system ? m_system->LiveTopLevel(*this) : nullptr;
    if (!r || !m_system->Usable(m_index))
        return;
    // Negative and NaN times become 0, and a finite tween is capped at its full length: with 2 s
    // in all, 5 goes to 2. A forever tween has no end to cap at.
    double to = seconds > 0 ? seconds : 0.0;
    if (!r->Forever())
        to = std::min(to, r->FullDuration());
    // The target time excludes the delay, so whatever is left of it is skipped.
    r->delayDone = true;
    m_system->MoveTo(m_index, to, TweenSystem::Mode::Silent);
    r->playing = andPlay;
}

bool Tween::IsActive() const {
    return m_system && m_system->Live(*this);
}

bool Tween::IsPlaying() const {
    const Record* r = m_system ? m_system->Live(*this) : nullptr;
    // Reads the play flag alone, so a tween that Restart has sent back to its delay already counts
    // as playing.
    return r && r->playing;
}

float Tween::Elapsed() const {
    const Record* r = m_system ? m_system->Live(*this) : nullptr;
    // An ended tween gives 0, just like one at its start; IsActive tells them apart.
    return r ? static_cast<float>(r->position) : 0.0f;
}

float Tween::ElapsedFraction() const {
    const Record* r = m_system ? m_system->Live(*this) : nullptr;
    return r ? tween::ElapsedFraction(*r) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    const Record* r = m_system ? m_system->Live(*this) : nullptr;
    if (!r)
        return 0;
    // Tested before the forever case, so a forever tween still reports the length of one loop; -1
    // appears only when loops are included. An ended tween gives 0.
    if (!includeLoops)
        return static_cast<float>(r->duration);
    return r->Forever() ? -1.0f : static_cast<float>(r->FullDuration());
}

int Tween::IntId() const {
    const Record* r = m_system ? m_system->Live(*this) : nullptr;
    // An ended tween and a live one without an int id give the same answer.
    return r ? r->intId : kNoTweenId;
}

// Only the system pointer is tested here; both handles go to AddToSequence as they are, so any
// check on the sequence or the added tween belongs there. The time is a plain 0 for Append and
// Join, and only Insert supplies one.
Sequence& Sequence::Append(const Tween& tween) {
    if (m_system)
        m_system->AddToSequence(*this, tween, TweenSystem::Placement::Append, 0);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (m_system)
        m_system->AddToSequence(*this, tween, TweenSystem::Placement::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (m_system)
        m_system->AddToSequence(*this, tween, TweenSystem::Placement::Insert, time);
    return *this;
}

// The bool tells the two callback forms apart: true appends, with 0 as a filler time, and false
// uses the time given.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (m_system)
        m_system->AddCallback(*this, std::move(callback), true, 0);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (m_system)
        m_system->AddCallback(*this, std::move(callback), false, time);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (m_system)
        m_system->AddInterval(*this, seconds);
    return *this;
}

} // namespace engine
