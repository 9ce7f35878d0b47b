#pragma once
// The paths and their followers as content files name them (SplinePath, SplineFollower: their own
// Fields).
namespace engine {

class ComponentRegistry;

void RegisterSplineComponents(ComponentRegistry& registry);

} // namespace engine
