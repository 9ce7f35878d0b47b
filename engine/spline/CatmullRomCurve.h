#pragma once
// A uniform Catmull-Rom curve through a list of points, with an arc-length table so that lengths and
// placement by distance cost a binary search. The curve passes through every point; the ends get
// mirrored phantom points (2·P0 − P1), so the curve leaves the first point heading at the second.
// A point equal to the one before it counts once (Points() holds the points kept).
//
// The table holds `samplesPerSegment` intervals per segment of equal parameter step; each interval's
// length is integrated (Gauss-Legendre on the curve's speed), so lengths are accurate even with few
// samples, and a position at a distance is found by interpolating the parameter inside its interval.
// The parameter runs from 0 at the first point to 1 at the last, each segment taking an equal share.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomCurve {
public:
    // Rebuilds the curve and its table; reuses the storage it already has. `points` must not be
    // this curve's own Points().
    void Build(std::span<const Vec3> points, int samplesPerSegment);
    // Room for a curve of that many points and samples, so that building one allocates nothing.
    void Reserve(size_t points, int samplesPerSegment);
    void Clear();

    size_t PointCount() const { return m_points.size(); }
    const Vec3& Point(size_t i) const { return m_points[i]; }
    const std::vector<Vec3>& Points() const { return m_points; }
    int SamplesPerSegment() const { return m_samples; }

    float Length() const { return m_cumulative.empty() ? 0.0f : m_cumulative.back(); }

    // Distances and parameters are clamped to the curve. Without points, positions are the origin.
    Vec3 PositionAtDistance(float distance) const;
    // Unit tangent; world forward where the curve has no direction (fewer than two distinct points).
    Vec3 DirectionAtDistance(float distance) const;
    Vec3 PositionAtParameter(float t) const;
    float DistanceAtParameter(float t) const;
    float ParameterAtDistance(float distance) const;
    // Arc length from the first point to point i.
    float DistanceOfPoint(size_t i) const;

private:
    int SegmentCount() const { return m_points.size() < 2 ? 0 : static_cast<int>(m_points.size()) - 1; }
    void Controls(int segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const;
    Vec3 Evaluate(int segment, float u) const;
    Vec3 Derivative(int segment, float u) const;
    // Table interval holding `distance`, and the parameter inside the whole curve (in segments).
    float SegmentParameterAtDistance(float distance) const;
    void Locate(float segmentParameter, int& segment, float& u) const;

    std::vector<Vec3> m_points;
    std::vector<float> m_cumulative; // m_samples * segments + 1 entries; first 0, last the length
    int m_samples = 1;
};

} // namespace engine
