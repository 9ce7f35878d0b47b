#include "engine/RegisterEngineComponents.h"

#include "engine/camera/CameraComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/SplineComponents.h"
#include "engine/ui/UIComponents.h"
#include "engine/video/VideoComponents.h"

namespace engine {

// In this order: the registry lists types in the order they were registered.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterCameraComponents(registry);
    RegisterSplineComponents(registry);
    RegisterUIComponents(registry);
    RegisterVideoComponents(registry);
}

} // namespace engine
