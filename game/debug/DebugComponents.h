#pragma once
// The debug overlays (game-loop buttons, FPS counter) and the frame-rate meter, as content components.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterDebugComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
