/*
 * Keeps an arc-length distance and turns it into a world position through Place, which runs after
 * a change of path, a set distance or a following Update. The path may be null, in which case
 * nothing is moved.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>

#include "engine/reflect/FieldList.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void SplineFollower::Path(SplinePath* path) {
    m_path = path;
    m_atEnd = false;
    Place();
}

void SplineFollower::Distance(float distance) {
    const SplinePath* path = m_path.Get();
    // Without a path there is no upper bound yet; a following Update clamps the value once a path
    // is set.
    m_distance = path ? std::clamp(distance, 0.0f, path->Length()) : std::max(0.0f, distance);
    Place();
}

float SplineFollower::Fraction() const {
    const SplinePath* path = m_path.Get();
    return path ? path->FractionAtDistance(m_distance) : 0.0f;
}

Vec3 SplineFollower::Direction() const {
    const SplinePath* path = m_path.Get();
    return path ? path->DirectionAtDistance(m_distance) : math::kForward;
}

void SplineFollower::Place() {
    if (const SplinePath* path = m_path.Get())
        transform().Position(path->PositionAtDistance(m_distance));
}

void SplineFollower::Update() {
    const SplinePath* path = m_path.Get();
    if (!m_follow || !path)
        return;
    const float length = path->Length();
    m_distance = std::clamp(m_distance + m_speed * GetWorld().Time().DeltaTime(), 0.0f, length);
    Place();
    const bool atEnd = m_distance >= length;
    // With length 10, distance 9.9 and a step of 0.5, the distance stops at 10 and the event fires
    // once. The flag is set before raising so that a handler assigning a new path can clear it
    // again.
    if (atEnd && !m_atEnd) {
        m_atEnd = true;
        OnEndReached.Raise(*this);
    } else if (!atEnd) {
        m_atEnd = false;
    }
}

void SplineFollower::Fields(FieldList<SplineFollower>& f) {
    f.Add("Path", &SplineFollower::m_path);
    f.Add("Follow", &SplineFollower::m_follow);
    f.Add("Speed", &SplineFollower::m_speed);
}

} // namespace engine
