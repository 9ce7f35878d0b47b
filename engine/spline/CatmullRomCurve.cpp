/*
 * Keeps a list of points and a table of running arc lengths, and answers queries by distance or by
 * parameter from the two. Build fills both, and the table's layout depends on the sample count
 * stored with it, so the three must change together. A distance query searches the table for a
 * parameter counted in segments, splits that into a segment and a local u, then evaluates the
 * cubic there. The private helpers assume at least one segment, so the public queries test for
 * that first.
 */
#include "engine/spline/CatmullRomCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1]: exact for polynomials of degree 9, far
// beyond what the speed of a cubic between two close samples needs.
constexpr float kNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr float kWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};

} // namespace

// Leaves the sample count and the vectors' capacity as they were.
void CatmullRomCurve::Clear() {
    m_points.clear();
    m_cumulative.clear();
}

void CatmullRomCurve::Reserve(size_t points, int samplesPerSegment) {
    m_points.reserve(points);
    m_cumulative.reserve(points * static_cast<size_t>(std::max(1, samplesPerSegment)) + 1);
}

void CatmullRomCurve::Build(std::span<const Vec3> points, int samplesPerSegment) {
    // A point repeated right after itself would make a zero-length segment that the uniform
    // Catmull-Rom shape bends backwards into a small loop: it counts once.
    m_points.clear();
    // The comparison is with the last point kept, so a run of tiny steps adds a point once it has
    // moved more than 1e-6 in total. Equal points that are not neighbours both stay, which allows
    // a closed path.
    for (const Vec3& p : points)
        if (m_points.empty() || math::SqrMagnitude(p - m_points.back()) > 1e-12f)
            m_points.push_back(p);
    m_samples = std::max(1, samplesPerSegment);
    m_cumulative.clear();
    const int segments = SegmentCount();
    if (segments == 0) {
        // A single point gets the table {0}; no points leave it empty, which DistanceOfPoint
        // tests.
        if (!m_points.empty())
            m_cumulative.push_back(0);
        return;
    }
    m_cumulative.reserve(static_cast<size_t>(segments) * m_samples + 1);
    m_cumulative.push_back(0);
    float total = 0;
    const float step = 1.0f / static_cast<float>(m_samples);
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < m_samples; ++k) {
            const float a = static_cast<float>(k) * step;
            // Half the interval's width maps the nodes from [-1, 1] onto it and also scales the
            // weighted sum. With 4 samples, interval k = 1 covers u 0.25 to 0.5: centre 0.375,
            // nodes from about 0.262 to 0.488.
            const float half = step / 2;
            float length = 0;
            for (int q = 0; q < 5; ++q)
                length += kWeights[q] * glm::length(Derivative(s, a + half + half * kNodes[q]));
            total += length * half;
            m_cumulative.push_back(total);
        }
    }
}

void CatmullRomCurve::Controls(int segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const {
    // Needs 0 <= segment < last. With only two points both neighbours are mirrored, the square and
    // cubic terms cancel, and the curve is a straight line at constant speed.
    const int last = static_cast<int>(m_points.size()) - 1;
    p1 = m_points[segment];
    p2 = m_points[segment + 1];
    p0 = segment > 0 ? m_points[segment - 1] : 2.0f * p1 - p2;
    p3 = segment + 1 < last ? m_points[segment + 2] : 2.0f * p2 - p1;
}

Vec3 CatmullRomCurve::Evaluate(int segment, float u) const {
    Vec3 p0, p1, p2, p3;
    Controls(segment, p0, p1, p2, p3);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

Vec3 CatmullRomCurve::Derivative(int segment, float u) const {
    Vec3 p0, p1, p2, p3;
    Controls(segment, p0, p1, p2, p3);
    // The slope of Evaluate with respect to the local u, not a unit vector. Build integrates its
    // length, so a change to one formula must be made in the other.
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                   3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u * u);
}

void CatmullRomCurve::Locate(float segmentParameter, int& segment, float& u) const {
    const int segments = SegmentCount();
    // The curve's end belongs to the last segment: with 3 segments, 3.0 gives segment 2 and u = 1.
    segment = std::clamp(static_cast<int>(std::floor(segmentParameter)), 0, segments - 1);
    u = std::clamp(segmentParameter - static_cast<float>(segment), 0.0f, 1.0f);
}

float CatmullRomCurve::SegmentParameterAtDistance(float distance) const {
    const float length = Length();
    // Written as a negation so that NaN also ends up at the start.
    if (!(distance > 0))
        return 0;
    const int intervals = static_cast<int>(m_cumulative.size()) - 1;
    // Returning here guarantees that the search below finds a larger entry, so j + 1 stays inside
    // the table.
    if (distance >= length)
        return static_cast<float>(intervals) / static_cast<float>(m_samples);
    // The interval [cum[j], cum[j + 1]) holding the distance; a distance equal to a table entry
    // starts the later interval, so a point's own distance lands exactly on the point.
    const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), distance);
    const int j = static_cast<int>(it - m_cumulative.begin()) - 1;
    const float a = m_cumulative[j];
    const float b = m_cumulative[j + 1];
    // With the table {0, 1, 3} and 2 samples, distance 2 gives j = 1 and f = 0.5, so the result is
    // (1 + 0.5) / 2 = 0.75 of the segment.
    const float f = b > a ? (distance - a) / (b - a) : 0.0f;
    return (static_cast<float>(j) + f) / static_cast<float>(m_samples);
}

Vec3 CatmullRomCurve::PositionAtDistance(float distance) const {
    if (m_points.empty())
        return Vec3(0);
    if (m_points.size() == 1 || !(distance > 0))
        return m_points.front();
    if (distance >= Length())
        return m_points.back();
    int segment;
    float u;
    Locate(SegmentParameterAtDistance(distance), segment, u);
    return Evaluate(segment, u);
}

Vec3 CatmullRomCurve::DirectionAtDistance(float distance) const {
    if (SegmentCount() == 0 || !(Length() > 0))
        return math::kForward;
    int segment;
    float u;
    Locate(SegmentParameterAtDistance(std::clamp(distance, 0.0f, Length())), segment, u);
    Vec3 d = Derivative(segment, u);
    if (math::SqrMagnitude(d) < 1e-12f) {
        // A standstill of the parameterisation (repeated points): use the chord around it.
        const float h = std::max(Length() * 1e-3f, 1e-4f);
        d = PositionAtDistance(distance + h) - PositionAtDistance(distance - h);
        if (math::SqrMagnitude(d) < 1e-12f)
            return math::kForward;
    }
    return glm::normalize(d);
}

Vec3 CatmullRomCurve::PositionAtParameter(float t) const {
    if (m_points.empty())
        return Vec3(0);
    const int segments = SegmentCount();
    if (segments == 0 || !(t > 0))
        return m_points.front();
    if (t >= 1)
        return m_points.back();
    int segment;
    float u;
    Locate(t * static_cast<float>(segments), segment, u);
    return Evaluate(segment, u);
}

float CatmullRomCurve::DistanceAtParameter(float t) const {
    const int segments = SegmentCount();
    if (segments == 0 || !(t > 0))
        return 0;
    if (t >= 1)
        return Length();
    const float x = t * static_cast<float>(segments) * static_cast<float>(m_samples);
    // The limit keeps j + 1 valid if rounding lifts x to the last index. With 2 segments of 4
    // samples, t = 0.3 gives x = 2.4: entry 2 plus 0.4 of the way to entry 3.
    const int j = std::min(static_cast<int>(x), static_cast<int>(m_cumulative.size()) - 2);
    const float f = x - static_cast<float>(j);
    return m_cumulative[j] + (m_cumulative[j + 1] - m_cumulative[j]) * f;
}

float CatmullRomCurve::ParameterAtDistance(float distance) const {
    const int segments = SegmentCount();
    if (segments == 0)
        return 0;
    return SegmentParameterAtDistance(distance) / static_cast<float>(segments);
}

float CatmullRomCurve::DistanceOfPoint(size_t i) const {
    if (m_cumulative.empty())
        return 0;
    // Point i starts segment i, so its entry is i * m_samples: point 2 with 16 samples reads entry
    // 32. An index past the end gives the full length.
    const size_t index = std::min(i, m_points.size() - 1) * static_cast<size_t>(m_samples);
    return m_cumulative[std::min(index, m_cumulative.size() - 1)];
}

} // namespace engine
