#pragma once
// A rail for a dolly cart: straight segments through waypoints given in its object's local space,
// open or closed (looped back to the first point). Placement is by distance along the rail in
// world units; the lengths are worked out again only when the points or the object's transform
// change, so asking every frame is cheap.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class FieldList;

class RailPath final : public Component {
    BT_COMPONENT(RailPath)
public:
    const std::vector<Vec3>& Waypoints() const { return m_waypoints; }
    void Waypoints(std::vector<Vec3> localPoints);
    bool Looped() const { return m_looped; }
    void Looped(bool looped);

    // Content fields (a level file names them):
    // registry.Register<engine::RailPath>(&engine::RailPath::Fields).
    static void Fields(FieldList<RailPath>& f);

    float Length() const;
    // A distance brought onto the rail: clamped to [0, Length] when open, wrapped when looped.
    float StandardizeDistance(float distance) const;
    // World position and unit direction of travel at a distance along the rail (the rail's first
    // point, and its forward axis, when it has fewer than two points).
    Vec3 PositionAtDistance(float distance) const;
    Vec3 TangentAtDistance(float distance) const;

private:
    void Refresh() const;
    // The segment holding a standardized distance, and how far into it.
    size_t SegmentAt(float distance, float& into) const;

    std::vector<Vec3> m_waypoints;
    bool m_looped = false;
    mutable std::vector<Vec3> m_world;       // waypoints in world space, the first repeated when looped
    mutable std::vector<float> m_cumulative; // distance from the start to each of m_world
    mutable Mat4 m_matrix{0.0f};
    mutable bool m_dirty = true;
};

} // namespace engine
