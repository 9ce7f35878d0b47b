/*
 * Registers the spline component types, pairing each with the static Fields function that lists
 * its content fields.
 */
#include "engine/spline/SplineComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"

namespace engine {

void RegisterSplineComponents(ComponentRegistry& r) {
    r.Register<SplinePath>(&SplinePath::Fields);
    r.Register<SplineFollower>(&SplineFollower::Fields);
}

} // namespace engine
