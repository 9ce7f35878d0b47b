#pragma once
// The input, player and camera component types that content files may name.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
