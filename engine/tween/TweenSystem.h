#pragma once
// The tween system: every running tween of a world, updated once per frame from the world's
// AfterUpdate step (after Update and the routines, before LateUpdate).
//
//   world.AddSystem<engine::TweenSystem>();
//   auto* tweens = world.GetSystem<engine::TweenSystem>();
//   tweens->MoveLocal(ball.transform(), engine::Vec3(0), 0.4f).SetEase(engine::Ease::InOutQuad);
//
// Rules every caller can rely on:
// - A tween starts moving at the first tween update after it was made (so a tween made in Update
//   moves in that frame's tween update; one made inside a tween callback waits for the next frame).
//   Its start value is read then, after its delay, not when it is made.
// - Completions run from that update, never inside the call that made, killed or completed a tween;
//   a tween of duration 0 completes (and shows its end value) at the next update.
// - Callbacks may kill any tween, kill all, or start new tweens; a kill-all only kills tweens that
//   exist when it is called.
// - A tween's target is the object it reaches (transform tweens: the transform's object; getter and
//   setter tweens: the object given; SetTarget for the rest). A tween whose target is destroyed dies
//   with it without running anything. Pools call KillTarget when they take an object back.
// - A tween, even of duration 0, writes its value at updates only: code that sets the same value
//   "at once" afterwards must kill that tween first, or the next update overwrites it.
// - Kills, completes and queries by id or target look at top-level tweens; a target also matches the
//   sequence holding a tween on it (and then acts on the whole sequence). Tweens inside a sequence
//   are controlled through their sequence.
// Steady state allocates nothing: records are pooled, and their storage is reused. (A callback whose
// captures outgrow std::function's inline room, more than two pointers, allocates when it is set.)
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Clock;
class GameObject;
class Transform;

namespace tween {
// How the values a getter/setter tween carries are packed into its record.
template <class T>
struct ValueTraits;
template <>
struct ValueTraits<float> {
    static constexpr std::uint8_t kMask = 0b0001;
    static Vec4 Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const Vec4& v) { return v.x; }
};
template <>
struct ValueTraits<Vec2> {
    static constexpr std::uint8_t kMask = 0b0011;
    static Vec4 Pack(const Vec2& v) { return {v.x, v.y, 0, 0}; }
    static Vec2 Unpack(const Vec4& v) { return {v.x, v.y}; }
};
template <>
struct ValueTraits<Vec3> {
    static constexpr std::uint8_t kMask = 0b0111;
    static Vec4 Pack(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
    static Vec3 Unpack(const Vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct ValueTraits<Vec4> {
    static constexpr std::uint8_t kMask = 0b1111;
    static Vec4 Pack(const Vec4& v) { return v; }
    static Vec4 Unpack(const Vec4& v) { return v; }
};
template <>
struct ValueTraits<Color> {
    static constexpr std::uint8_t kMask = 0b1111;
    static Vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};
} // namespace tween

class TweenSystem final : public WorldSystem {
public:
    // Runs on the clock of the world being built (World::Current()).
    TweenSystem();
    explicit TweenSystem(const Clock& clock);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The tween update.
    void AfterUpdate() override;

    // Transform tweens. Position and Rotation are world space; the Local forms are relative to the
    // parent. Durations below 0 count as 0.
    Tween Move(Transform& transform, const Vec3& to, float duration);
    Tween Move(Transform& transform, Axis axis, float to, float duration);
    Tween MoveLocal(Transform& transform, const Vec3& to, float duration);
    Tween MoveLocal(Transform& transform, Axis axis, float to, float duration);
    // Along a Catmull-Rom curve from the position at the start through `points` (world, or local
    // with `local`), at even speed; `samplesPerSegment` sets the length table's resolution. A first
    // point equal to the start position is the start itself.
    Tween MovePath(Transform& transform, std::span<const Vec3> points, float duration,
                   int samplesPerSegment = 10, bool local = false);
    Tween Rotate(Transform& transform, const Vec3& eulerDegrees, float duration,
                 RotateMode mode = RotateMode::Shortest);
    Tween RotateLocal(Transform& transform, const Vec3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
    Tween Scale(Transform& transform, const Vec3& to, float duration); // local scale
    Tween Scale(Transform& transform, float uniform, float duration);
    Tween Scale(Transform& transform, Axis axis, float to, float duration);
    // Swings the local scale / local position around the value it starts from and comes back to
    // exactly that value. `vibrato`: full oscillations; `elasticity` 0..1: how far it swings past
    // the rest value on the way back.
    Tween PunchScale(Transform& transform, const Vec3& amplitude, float duration, int vibrato = 10,
                     float elasticity = 1);
    Tween PunchPosition(Transform& transform, const Vec3& amplitude, float duration, int vibrato = 10,
                        float elasticity = 1);
    // To a world position in `count` hops of `height` above the straight line (world up).
    Tween Jump(Transform& transform, const Vec3& to, float height, int count, float duration);

    // A value read through `getter` when the tween starts and written through `setter` every update:
    // float, Vec2 (UI sizes and anchored positions), Vec3, Vec4 or Color. `target` is the object
    // the getter and setter reach (may be null for a value of no object).
    template <class T, class G, class S>
    Tween To(const Object* target, G getter, S setter, const T& to, float duration) {
        using Traits = tween::ValueTraits<T>;
        const std::uint32_t i = NewValue(target, duration, Traits::kMask, Traits::kMask, Traits::Pack(to));
        tween::Record& r = m_records[i];
        r.get = [g = std::move(getter)]() { return Traits::Pack(g()); };
        r.set = [s = std::move(setter)](const Vec4& v) { s(Traits::Unpack(v)); };
        return Handle(i);
    }
    // The alpha of a colour reached through a getter and setter (materials, images, sprites, texts);
    // the other channels are left as they are at each update.
    template <class G, class S>
    Tween Fade(const Object* target, G colorGetter, S colorSetter, float alpha, float duration) {
        using Traits = tween::ValueTraits<Color>;
        const std::uint32_t i = NewValue(target, duration, 0b1000, Traits::kMask, Vec4(0, 0, 0, alpha));
        tween::Record& r = m_records[i];
        r.get = [g = std::move(colorGetter)]() { return Traits::Pack(g()); };
        r.set = [s = std::move(colorSetter)](const Vec4& v) { s(Traits::Unpack(v)); };
        return Handle(i);
    }
    // Runs `callback` after `delay` seconds, from the tween update.
    Tween DelayedCall(float delay, std::function<void()> callback);
    Sequence CreateSequence();

    // Kills every top-level tween except those whose int id is in the list; returns how many.
    int KillAll(bool complete = false, std::span<const int> exceptIntIds = {});
    int Kill(int id, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int Kill(ObjectId id, bool complete = false);
    int KillTarget(const Object& target, bool complete = false);
    int KillTarget(const Transform& target, bool complete = false);
    // Jump to the end and end; see Tween::Complete.
    int Complete(int id, bool withCallbacks = true);
    int Complete(std::string_view id, bool withCallbacks = true);
    int Complete(ObjectId id, bool withCallbacks = true);
    int CompleteTarget(const Object& target, bool withCallbacks = true);
    int CompleteTarget(const Transform& target, bool withCallbacks = true);

    // Whether a tween (playing, paused or waiting for its delay) runs with that id or on that target.
    bool IsTweening(int id) const;
    bool IsTweening(std::string_view id) const;
    bool IsTweening(ObjectId id) const;
    bool IsTweening(const Object& target) const;
    bool IsTweening(const Transform& target) const;

    // Top-level tweens alive.
    size_t ActiveCount() const;

private:
    friend class Tween;
    friend class Sequence;
    enum class Mode { Fire, Defer, Silent }; // what to do with callbacks met on the way
    enum class Placement { Append, Join, Insert };
    struct Owed {
        std::uint32_t record;
        std::int32_t entry; // -1: the record's completion; else a sequence entry's callback
    };

    std::uint32_t New(tween::Kind kind, const Object* target, float duration);
    std::uint32_t NewChannel(Transform& t, tween::Channel channel, std::uint8_t mask, const Vec3& to,
                             float duration);
    std::uint32_t NewValue(const Object* target, float duration, std::uint8_t mask, std::uint8_t typeMask,
                           const Vec4& to);
    Tween Handle(std::uint32_t i) { return Tween(this, i, m_records[i].generation); }
    tween::Record* Live(const Tween& t);
    const tween::Record* Live(const Tween& t) const;
    tween::Record* LiveTopLevel(const Tween& t);

    // Time bookkeeping.
    void Advance(std::uint32_t i, double dt);
    void MoveTo(std::uint32_t i, double position, Mode mode);
    void MoveSequence(std::uint32_t i, double from, double to, bool first, Mode mode);
    void SpanLoop(std::uint32_t i, double loop, double a, double b, bool includeA, Mode mode);
    void Span(std::uint32_t i, double a, double b, bool includeA, Mode mode);
    void ShowStart(std::uint32_t i);
    void Call(std::uint32_t i, std::int32_t entry, Mode mode);
    bool Aborted(Mode mode) const;

    // Ending.
    void Stop(std::uint32_t i, bool complete, bool callbacks);
    void MarkDead(std::uint32_t i);
    void RunOwed();
    void Sweep();

    bool TargetsAlive(std::uint32_t i) const;
    // Alive with every target alive; a tween found with a dead target is ended on the spot.
    bool Usable(std::uint32_t i);
    bool HasTarget(std::uint32_t i, int instanceId) const;
    template <class Match>
    int StopWhere(Match match, bool complete, bool callbacks);
    template <class Match>
    bool AnyWhere(Match match) const;

    void AddToSequence(const Sequence& sequence, const Tween& tween, Placement placement, float time);
    void AddCallback(const Sequence& sequence, std::function<void()> callback, bool append, float time);
    void AddInterval(const Sequence& sequence, float seconds);

    const Clock* m_clock = nullptr;
    std::deque<tween::Record> m_records; // a deque: records never move, so callbacks can't strand them
    std::vector<std::uint32_t> m_free;
    // Free records with room for sequence entries, handed to new sequences first: many sequences
    // made and ended every frame (earn messages) then stop growing entry lists.
    std::vector<std::uint32_t> m_freeSequences;
    std::vector<std::uint32_t> m_active; // top-level tweens in creation order (and some ended ones)
    std::vector<std::uint32_t> m_dead;
    std::vector<std::uint32_t> m_sweeping;
    std::vector<Owed> m_owed;
    std::uint32_t m_updating = tween::kNoIndex; // the top-level tween being advanced
};

} // namespace engine
