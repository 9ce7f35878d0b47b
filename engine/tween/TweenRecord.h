#pragma once
// The tween system's record of one tween, pooled and reused: its vectors and strings keep their
// storage from one use to the next, so tweens started in steady state allocate nothing.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/spline/CatmullRomCurve.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

inline constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();

enum class Kind : std::uint8_t {
    Sequence,
    Callback, // nothing to apply: delayed calls
    Channel,  // a transform value: position, local position, local scale, Euler rotation
    Path,     // along a Catmull-Rom path
    Punch,    // around the local scale or local position it started from
    Jump,     // world position with hops
    Value,    // through a getter and a setter
};

enum class Channel : std::uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

enum class State : std::uint8_t {
    Free,
    Alive,
    Dead, // ended; storage kept until the end of the next tween update
};

struct SequenceEntry {
    std::uint32_t child = kNoIndex; // kNoIndex: a callback
    double start = 0;
    double length = 0;
    // The child's local time last shown, or -1 while the timeline is before it.
    double shown = -1;
    bool completed = false;
    std::function<void()> callback;
};

struct Record {
    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Callback;
    std::uint32_t parent = kNoIndex;
    bool playing = true;
    bool started = false;
    bool delayDone = false;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool useCurve = false;

    int intId = kNoTweenId;
    std::string stringId; // empty: none
    int objectId = 0;     // instance id; 0: none

    // The target kills and queries match. SetTarget may change it; the object whose memory the
    // tween reaches (the transform's object, a getter's target) stays in ownerToken, so the tween
    // still dies with that object.
    std::shared_ptr<LifeToken> targetToken;
    int targetId = 0;
    std::shared_ptr<LifeToken> ownerToken;

    double delay = 0;
    double delayElapsed = 0;
    double duration = 0; // one loop
    double position = 0; // seconds played, delay excluded, loops included
    int loops = 1;       // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    AnimationCurve curve;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;

    // What is tweened.
    Transform* transform = nullptr; // valid while the target (its object) is alive
    Channel channel = Channel::Position;
    std::uint8_t mask = 0b1111;     // components written
    std::uint8_t typeMask = 0b1111; // components a value tween's type has
    RotateMode rotateMode = RotateMode::Shortest;
    Vec4 from{0};
    Vec4 to{0}; // the end value; the offset, for relative tweens, until they start
    int vibrato = 10;
    float elasticity = 1;
    int jumps = 1;
    float jumpHeight = 0;
    std::vector<Vec3> waypoints; // [0] is the start, filled in when the tween starts
    int samplesPerSegment = 10;
    CatmullRomCurve path;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;

    // Sequences.
    std::vector<SequenceEntry> entries;
    double lastInsert = 0;

    bool Forever() const { return loops < 0; }
    double FullDuration() const {
        return Forever() ? std::numeric_limits<double>::infinity() : duration * loops;
    }
};

// The value side of a tween, apart from its time bookkeeping (which the system does).
// Captures the start value when the tween first moves.
void CaptureStart(Record& r);
// Shows the tween at `position` seconds (loops included).
void ApplyAt(Record& r, double position);
// Shows the tween at one loop's time fraction 0..1 (eased here).
void ApplyFraction(Record& r, float timeFraction);
// The elapsed fraction reported to per-update callbacks.
float ElapsedFraction(const Record& r);

} // namespace engine::tween
