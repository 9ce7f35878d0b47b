#include "engine/video/VideoComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoComponents(ComponentRegistry& registry) {
    // Its source is given in code (a clip of the content, downloaded or embedded bytes).
    registry.Register<VideoPlayer>();
}

} // namespace engine
