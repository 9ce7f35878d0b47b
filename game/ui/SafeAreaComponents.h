#pragma once
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

// The safe-area panels and the aspect-ratio overlay.
void RegisterSafeAreaComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
