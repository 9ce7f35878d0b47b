#pragma once
// A path through world positions, as a scene component (the pipe the balls queue on).
//
// Interpolation: Catmull-Rom through the points, decided once for every path: the tunnel is authored
// as a few points and the balls must pass through each of them on a smooth curve, not on corners.
// The length sets how many balls fit in the pipe, so it is integrated accurately when the points
// change and read for free afterwards; placement by distance is a binary search in that table.
//
// Fractions are of the path's parameter: point i of n sits at i / (n - 1), each segment taking an
// equal share whatever its length; distances are arc length from the first point. The points are
// world positions and do not follow the component's own transform.
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/spline/CatmullRomCurve.h"

namespace engine {

template <class T>
class FieldList;

class SplinePath final : public Component {
    BT_COMPONENT(SplinePath)
public:
    // Length-table intervals per segment: a ball placed at a distance lands within a hair of the
    // true arc length even on tight bends.
    static constexpr int kDefaultSamplesPerSegment = 16;

    void SetPoints(std::span<const Vec3> worldPoints);
    const std::vector<Vec3>& Points() const { return m_curve.Points(); }
    size_t PointCount() const { return m_curve.PointCount(); }

    int SamplesPerSegment() const { return m_samples; }
    void SamplesPerSegment(int samples);

    float Length() const { return m_curve.Length(); }
    // Arc length between two fractions (either order; clamped to 0..1).
    float LengthBetween(float fromFraction, float toFraction) const;
    float DistanceAtFraction(float fraction) const { return m_curve.DistanceAtParameter(fraction); }
    float FractionAtDistance(float distance) const { return m_curve.ParameterAtDistance(distance); }

    // Distances are clamped to 0..Length(). Without points: the origin, facing world forward.
    Vec3 PositionAtDistance(float distance) const { return m_curve.PositionAtDistance(distance); }
    Vec3 DirectionAtDistance(float distance) const { return m_curve.DirectionAtDistance(distance); }
    Vec3 PositionAtFraction(float fraction) const { return m_curve.PositionAtParameter(fraction); }

    const CatmullRomCurve& Curve() const { return m_curve; }

    // Its fields in content files, for the game's component registrar:
    //   registry.Register<engine::SplinePath>(&engine::SplinePath::Fields);
    // The points are not content: they come from the world positions the game sets.
    static void Fields(FieldList<SplinePath>& f);

private:
    CatmullRomCurve m_curve;
    int m_samples = kDefaultSamplesPerSegment;
};

} // namespace engine
