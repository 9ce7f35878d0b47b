/*
 * Records where the object has been as a list of timed points, oldest first, and drops the expired
 * ones before it adds a new one.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    m_points.reserve(kMaxPoints);
}

void TrailRenderer::OnEnable() {
    m_head = transform().Position();
    m_now = GetWorld().Time().TimeAsDouble();
}

void TrailRenderer::LateUpdate() {
    m_now = GetWorld().Time().TimeAsDouble();
    m_head = transform().Position();
    const double oldest = m_now - m_time;
    const auto alive =
        std::find_if(m_points.begin(), m_points.end(), [&](const Point& p) { return p.time >= oldest; });
    m_points.erase(m_points.begin(), alive);
    // Expiry has already run, so a trail that stopped emitting still fades out.
    if (!m_emitting)
        return;
    const float min2 = m_minVertexDistance * m_minVertexDistance;
    if (m_points.empty() || math::SqrMagnitude(m_points.back().position - m_head) >= min2) {
        // At the limit the oldest point makes room, so the constructor's reserve is never
        // outgrown.
        if (m_points.size() == kMaxPoints)
            m_points.erase(m_points.begin());
        m_points.push_back({m_head, m_now});
    }
}

} // namespace engine
