#pragma once
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

// The four upgrade buttons, their free offers and the holder that shows and hides them.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
