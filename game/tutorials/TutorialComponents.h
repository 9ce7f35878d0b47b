#pragma once
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

// The first-run hints.
void RegisterTutorialComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
