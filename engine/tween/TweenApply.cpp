// Applying a tween's value at a point of its time line. The system decides the time; this file only
// turns a time into a value on the target.
#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenShapes.h"

namespace engine::tween {
namespace {

// Rotations are read as Euler angles in degrees, which the Shortest wrap in CaptureStart relies
// on.
Vec3 Read(const Transform& t, Channel c) {
    switch (c) {
    case Channel::Position:
        return t.Position();
    case Channel::LocalPosition:
        return t.LocalPosition();
    case Channel::LocalScale:
        return t.LocalScale();
    case Channel::Rotation:
        return t.EulerAngles();
    case Channel::LocalRotation:
        return t.LocalEulerAngles();
    }
    return Vec3(0);
}

void Write(Transform& t, Channel c, std::uint8_t mask, Vec3 v) {
    // Components whose mask bit is clear take the transform's value at the moment of writing, not
    // the one captured at the start, so tweens on different axes can run side by side. With mask
    // 0b001 component 0 comes from the tween and components 1 and 2 are put back as they are now.
    if ((mask & 0b111) != 0b111) {
        const Vec3 current = Read(t, c);
        for (int i = 0; i < 3; ++i)
            if (!(mask & (1u << i)))
                v[i] = current[i];
    }
    switch (c) {
    case Channel::Position:
        t.Position(v);
        break;
    case Channel::LocalPosition:
        t.LocalPosition(v);
        break;
    case Channel::LocalScale:
        t.LocalScale(v);
        break;
    case Channel::Rotation:
        t.EulerAngles(v);
        break;
    case Channel::LocalRotation:
        t.LocalEulerAngles(v);
        break;
    }
}

// Exactly `to` at e == 1, so a tween with a standard ease ends on its value to the last bit.
template <class V>
V LerpExact(const V& from, const V& to, float e) {
    // e is not clamped: an ease that leaves 0..1 carries the value past either end.
    return e == 1.0f ? to : from + (to - from) * e;
}

float WrapPlusMinus180(float degrees) {
    // fmod keeps the sign and stays inside (-360, 360), so one correction is enough. The result
    // lies in (-180, 180]: 350 gives -10, and -180 gives 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d;
}

} // namespace

// MoveTo calls this once, before the first value is shown. A second call would add a relative
// offset again, because `to` is overwritten with the absolute end.
void CaptureStart(Record& r) {
    switch (r.kind) {
    case Kind::Sequence:
    case Kind::Callback:
        break;
    case Kind::Channel: {
        const Vec3 start = Read(*r.transform, r.channel);
        Vec3 to = r.relative ? start + Vec3(r.to) : Vec3(r.to);
        const bool rotation = r.channel == Channel::Rotation || r.channel == Channel::LocalRotation;
        // From 350 to 10 the difference of -340 wraps to 20, so `to` becomes 370 and the turn is
        // 20 degrees forward. Relative turns keep their full offset, even beyond 180.
        if (rotation && !r.relative && r.rotateMode == RotateMode::Shortest)
            for (int i = 0; i < 3; ++i)
                to[i] = start[i] + WrapPlusMinus180(to[i] - start[i]);
        r.from = Vec4(start, 0);
        r.to = Vec4(to, 0);
        break;
    }
    case Kind::Path: {
        const Vec3 start =
            r.channel == Channel::LocalPosition ? r.transform->LocalPosition() : r.transform->Position();
        // MovePath reserved slot 0 for this. The offset loop starts at 1 so the start is not added
        // to itself, and Build has to come last because it needs the final points.
        r.waypoints[0] = start;
        if (r.relative)
            for (size_t i = 1; i < r.waypoints.size(); ++i)
                r.waypoints[i] += start;
        // A first point given at the start itself merges with it (the curve keeps repeats once).
        r.path.Build(r.waypoints, r.samplesPerSegment);
        r.from = Vec4(start, 0);
        break;
    }
    case Kind::Punch:
        // `to` stays an amplitude here; only the rest value is captured.
        r.from = Vec4(Read(*r.transform, r.channel), 0);
        break;
    case Kind::Jump: {
        const Vec3 start = r.transform->Position();
        r.from = Vec4(start, 0);
        if (r.relative)
            r.to = Vec4(start + Vec3(r.to), 0);
        break;
    }
    case Kind::Value: {
        r.from = r.get();
        // The offset must be resolved before the mask loop, which pins unmasked components by
        // making their end equal their start.
        if (r.relative)
            r.to = r.from + r.to;
        for (int i = 0; i < 4; ++i)
            if (!(r.mask & (1u << i)))
                r.to[i] = r.from[i];
        break;
    }
    }
}

void ApplyFraction(Record& r, float f) {
    // Tested on the time, not on e: a custom curve may end on something other than 1, and a punch
    // must still finish at rest.
    const bool end = f >= 1;
    const float e = r.useCurve ? r.curve.Evaluate(f) : EaseValue(r.ease, f);
    switch (r.kind) {
    case Kind::Sequence:
    case Kind::Callback:
        break;
    case Kind::Channel:
        Write(*r.transform, r.channel, r.mask, LerpExact(Vec3(r.from), Vec3(r.to), e));
        break;
    case Kind::Path: {
        // The clamp holds an overshooting ease at the ends of the path.
        const Vec3 p = r.path.PositionAtDistance(std::clamp(e, 0.0f, 1.0f) * r.path.Length());
        Write(*r.transform, r.channel, 0b111, p);
        break;
    }
    case Kind::Punch: {
        const Vec3 rest(r.from);
        const Vec3 v =
            end ? rest : rest + Vec3(r.to) * PunchShape(std::clamp(e, 0.0f, 1.0f), r.vibrato, r.elasticity);
        Write(*r.transform, r.channel, 0b111, v);
        break;
    }
    case Kind::Jump: {
        // If e is outside 0..1 JumpArc gives 0, so an overshoot runs along the straight line
        // without a hop.
        const Vec3 v = end && e == 1.0f ? Vec3(r.to)
                                        : LerpExact(Vec3(r.from), Vec3(r.to), e) +
                                              math::kUp * (r.jumpHeight * JumpArc(e, r.jumps));
        r.transform->Position(v);
        break;
    }
    case Kind::Value: {
        Vec4 v = LerpExact(r.from, r.to, e);
        // The getter is called again only when the tween drives part of its type; the other
        // components keep what they hold now.
        if (r.mask != r.typeMask) {
            const Vec4 current = r.get();
            for (int i = 0; i < 4; ++i)
                if (!(r.mask & (1u << i)))
                    v[i] = current[i];
        }
        r.set(v);
        break;
    }
    }
}

void ApplyAt(Record& r, double position) {
    if (!(r.duration > 0)) {
        ApplyFraction(r, 1);
        return;
    }
    double loop = std::floor(position / r.duration);
    double local = position - loop * r.duration;
    // At the exact end floor gives one loop too many with local time 0, which would show the
    // start. With duration 2, 3 loops and position 6, loop 3 becomes 2 and local becomes 2, so f
    // is 1.
    if (!r.Forever() && loop >= r.loops) {
        loop = r.loops - 1;
        local = r.duration;
    }
    float f = static_cast<float>(std::clamp(local / r.duration, 0.0, 1.0));
    // Odd loops run backwards. The flip comes before the ease, so the way back retraces the same
    // values: duration 2 at position 2.5 gives 0.25, shown as 0.75.
    if (r.loopType == LoopType::Yoyo && (static_cast<long long>(loop) & 1) == 1)
        f = 1 - f;
    ApplyFraction(r, f);
}

// This is time, not the eased value. A finite tween counts across its loops (duration 2, 3 loops,
// position 3 gives 0.5); an endless one starts again from 0 each loop.
float ElapsedFraction(const Record& r) {
    if (!(r.duration > 0))
        return r.started ? 1.0f : 0.0f;
    if (r.Forever()) {
        const double local = r.position - std::floor(r.position / r.duration) * r.duration;
        return static_cast<float>(local / r.duration);
    }
    return static_cast<float>(std::clamp(r.position / r.FullDuration(), 0.0, 1.0));
}

} // namespace engine::tween
