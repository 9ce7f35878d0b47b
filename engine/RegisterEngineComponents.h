#pragma once
// Every component type of the engine, as content files name them: each area registers its own
// (physics/PhysicsComponents.h, render/RenderComponents.h, camera/CameraComponents.h,
// spline/SplineComponents.h, ui/UIComponents.h list their fields). The game calls this before
// registering its own types.
namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace engine
