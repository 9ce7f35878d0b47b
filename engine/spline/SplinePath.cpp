#include "engine/spline/SplinePath.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldList.h"

namespace engine {

void SplinePath::SetPoints(std::span<const Vec3> worldPoints) {
    m_curve.Build(worldPoints, m_samples);
}

void SplinePath::SamplesPerSegment(int samples) {
    m_samples = std::max(1, samples);
    if (m_curve.PointCount() > 0) {
        // Build copies the points first, so rebuilding from our own storage is safe only via a copy.
        const std::vector<Vec3> points = m_curve.Points();
        m_curve.Build(points, m_samples);
    }
}

float SplinePath::LengthBetween(float fromFraction, float toFraction) const {
    return std::abs(m_curve.DistanceAtParameter(toFraction) - m_curve.DistanceAtParameter(fromFraction));
}

void SplinePath::Fields(FieldList<SplinePath>& f) {
    f.Add("SamplesPerSegment", &SplinePath::m_samples).Range(1, 256);
}

} // namespace engine
