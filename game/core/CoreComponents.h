#pragma once
// The core component types that content files may name: levels and the level manager.

namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterCoreComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
