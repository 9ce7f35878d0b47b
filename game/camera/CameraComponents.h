#pragma once
// The camera's component types that content files may name, with the fields they read.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterCameraComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
