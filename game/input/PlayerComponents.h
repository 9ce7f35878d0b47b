#pragma once
// The input and player component types that content files may name.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
