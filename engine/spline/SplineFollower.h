#pragma once
// Places its object on a SplinePath at an arc-length distance. It does not move by itself unless
// following is switched on; then it advances by Speed() units per second of game time every Update
// and raises OnEndReached once each time it arrives at the end.
//
// Placing sets the object's world position only, not its rotation: the objects on paths here are
// balls, whose rotation would carry over into physics at release; Direction() gives the heading to
// anyone who wants to face along the path.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplinePath.h"

namespace engine {

template <class T>
class FieldList;

class SplineFollower final : public Component {
    BT_COMPONENT(SplineFollower)
public:
    SplinePath* Path() const { return m_path.Get(); }
    // Keeps the distance; places the object on the new path.
    void Path(SplinePath* path);

    bool Follow() const { return m_follow; }
    void Follow(bool follow) { m_follow = follow; }
    float Speed() const { return m_speed; }
    void Speed(float unitsPerSecond) { m_speed = unitsPerSecond; }

    float Distance() const { return m_distance; }
    // Clamped to the path; places the object there at once.
    void Distance(float distance);
    float Fraction() const;
    Vec3 Direction() const;

    Event<SplineFollower&> OnEndReached;

    void Update() override;

    // Its fields in content files ("Path", "Follow", "Speed"), for the game's component registrar.
    static void Fields(FieldList<SplineFollower>& f);

private:
    void Place();

    Ref<SplinePath> m_path;
    bool m_follow = false;
    bool m_atEnd = false;
    float m_speed = 1;
    float m_distance = 0;
};

} // namespace engine
