/*
 * Turns local waypoints into a world-space line with a running length at each point, and answers
 * distance queries by searching those lengths. The queries go through Refresh first, which
 * rebuilds both cached lists together when they are out of date. SegmentAt does not refresh; it
 * relies on its callers for that and for a standardized distance.
 */
#include "engine/camera/RailPath.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldList.h"
#include "engine/scene/GameObject.h"

namespace engine {

void RailPath::Waypoints(std::vector<Vec3> localPoints) {
    m_waypoints = std::move(localPoints);
    m_dirty = true;
}

void RailPath::Looped(bool looped) {
    m_looped = looped;
    m_dirty = true;
}

void RailPath::Refresh() const {
    const Mat4 matrix = transform().LocalToWorldMatrix();
    if (!m_dirty && matrix == m_matrix)
        return;
    m_matrix = matrix;
    m_dirty = false;
    m_world.clear();
    m_cumulative.clear();
    for (const Vec3& p : m_waypoints)
        m_world.push_back(Vec3(matrix * Vec4(p, 1)));
    // The repeated first point makes the closing stretch an ordinary segment: a square of side 1
    // has the running lengths 0, 1, 2, 3, 4.
    if (m_looped && m_world.size() > 1)
        m_world.push_back(m_world.front());
    float total = 0;
    for (size_t i = 0; i < m_world.size(); ++i) {
        if (i > 0)
            total += glm::distance(m_world[i - 1], m_world[i]);
        m_cumulative.push_back(total);
    }
}

float RailPath::Length() const {
    Refresh();
    return m_cumulative.empty() ? 0.0f : m_cumulative.back();
}

float RailPath::StandardizeDistance(float distance) const {
    const float length = Length();
    // The negated test also catches a NaN length.
    if (!(length > 0) || !std::isfinite(distance))
        return 0;
    if (!m_looped)
        return std::clamp(distance, 0.0f, length);
    // fmod keeps the sign of its input: at length 10, a distance of -13 gives -3, then 7.
    float d = std::fmod(distance, length);
    if (d < 0)
        d += length;
    // A tiny negative remainder plus the length can round to the length itself, which is the start
    // point again.
    return d >= length ? 0.0f : d;
}

// Needs at least two points. With running lengths 0, 2, 5, a distance of 2 gives segment 1 and 0
// into it; 5 gives segment 1 and 3 into it.
size_t RailPath::SegmentAt(float distance, float& into) const {
    // The first segment whose end lies beyond the distance (the last one for the very end).
    const auto end = std::upper_bound(m_cumulative.begin() + 1, m_cumulative.end(), distance);
    const size_t segment =
        std::min(static_cast<size_t>(end - m_cumulative.begin()), m_cumulative.size() - 1) - 1;
    into = distance - m_cumulative[segment];
    return segment;
}

Vec3 RailPath::PositionAtDistance(float distance) const {
    Refresh();
    if (m_world.empty())
        return transform().Position();
    if (m_world.size() == 1)
        return m_world.front();
    float into = 0;
    const size_t s = SegmentAt(StandardizeDistance(distance), into);
    const float span = m_cumulative[s + 1] - m_cumulative[s];
    // A repeated last waypoint gives a span of 0 at the very end; t then stays 0 instead of 0/0.
    const float t = span > 0 ? into / span : 0.0f;
    return m_world[s] + (m_world[s + 1] - m_world[s]) * t;
}

Vec3 RailPath::TangentAtDistance(float distance) const {
    Refresh();
    if (m_world.size() < 2 || !(Length() > 0))
        return transform().Forward();
    float into = 0;
    size_t s = SegmentAt(StandardizeDistance(distance), into);
    // Skip zero-length segments (a repeated waypoint) to find a direction.
    while (s + 1 < m_world.size() && m_cumulative[s + 1] == m_cumulative[s])
        ++s;
    if (s + 1 >= m_world.size())
        return transform().Forward();
    return glm::normalize(m_world[s + 1] - m_world[s]);
}

void RailPath::Fields(FieldList<RailPath>& f) {
    f.Add("Waypoints", &RailPath::m_waypoints);
    f.Add("Looped", &RailPath::m_looped);
}

} // namespace engine
