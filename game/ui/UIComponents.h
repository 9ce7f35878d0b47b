#pragma once
// The pressable controls and toggles that content files may name, with their scene fields.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterUIComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
