#pragma once
// Handles to running tweens and sequences, made by engine::TweenSystem. A handle is a small value:
// copy it, keep it in a component, test IsActive(). Once its tween has ended (completed or killed)
// every call on it does nothing, so a stale handle is always safe to use.
//
//   auto& tweens = *world.GetSystem<engine::TweenSystem>();
//   tweens.Scale(transform(), Vec3(1), 0.25f).SetEase(engine::Ease::OutBack).OnComplete([this] { Done(); });
//
// Settings return the handle for chaining; set them in the call that creates the tween (delay,
// loops and relative take effect when the tween starts; a tween inside a sequence keeps the timing it
// had when it was added).
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/reflect/EnumNames.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class AnimationCurve;
class TweenSystem;

// The int id of a tween that has none.
inline constexpr int kNoTweenId = -9999;

enum class LoopType {
    Restart, // every loop starts again from the start value
    Yoyo,    // every other loop runs backwards
};
// The names content files use ("Restart", "Yoyo").
constexpr auto EnumNames(LoopType) {
    return std::array{EnumName{LoopType::Restart, "Restart"}, EnumName{LoopType::Yoyo, "Yoyo"}};
}

enum class RotateMode {
    Shortest,  // each Euler angle takes the short way round (at most 180 degrees)
    Beyond360, // angles go to the given values literally: 720 is two full turns
};

enum class Axis { X, Y, Z };

// Identity of an object used as a tween id ("the tween identified by this toggle"). It keeps the
// object's instance id, which is never reused, so a destroyed object's id matches nothing new.
struct ObjectId {
    int instanceId = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};
inline ObjectId IdOf(const Object& object) {
    return ObjectId{object.InstanceId()};
}

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // The curve is evaluated over the time fraction 0..1 and gives the eased fraction.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // The end value is taken as an offset from the value the tween starts from.
    Tween& SetRelative(bool relative = true);
    // `loops` passes in total; -1 loops forever. Inside a sequence a forever tween plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(int id);
    Tween& SetId(std::string_view id);
    Tween& SetId(ObjectId id);
    // The object this tween belongs to: it dies with it, and kills and queries by target find it.
    Tween& SetTarget(const Object& target);
    // Unscaled time: unaffected by the clock's time scale (pauses and speed-ups).
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Called after every update that moved the tween, with the elapsed fraction of the whole tween
    // (loops included, delay excluded, not eased); a forever tween reports its current loop's.
    Tween& OnUpdate(std::function<void(float)> callback);
    // Runs from the tween system's update, never inside the call that created or ended the tween.
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween. With `complete` it first jumps to its end value (at once) and its completion
    // runs at the next tween update.
    void Kill(bool complete = false);
    // Jumps to the end value at once and ends the tween; with callbacks its completion (and the
    // callbacks a sequence passes on the way) runs at the next tween update, without them never.
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();
    // Back to the start value and the start of its delay, playing.
    void Restart();
    // Jumps to `seconds` into the tween (delay excluded, loops included) without callbacks; pauses
    // there unless `andPlay`. Reaching the end completes the tween at its next update while playing.
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played, delay excluded, loops included.
    float Elapsed() const;
    float ElapsedFraction() const;
    // The length of one loop, or of all loops (-1 for a forever tween).
    float Duration(bool includeLoops = true) const;
    int IntId() const;

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : m_system(system), m_index(index), m_generation(generation) {}

    TweenSystem* m_system = nullptr;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

// A timeline of tweens and callbacks, itself a tween (loops, delay, ids, kill...). Build it fully in
// the call that makes it: tweens added must be fresh (not yet started, not in another sequence),
// and a sequence that has started or was nested takes no more additions. The sequence plays its
// timeline linearly; each tween in it keeps its own ease. Callbacks fire when the timeline passes
// their time going forwards.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the tween appended, joined or inserted last, running alongside it.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenSystem;
    Sequence(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : Tween(system, index, generation) {}
};

} // namespace engine
