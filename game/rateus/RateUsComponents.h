#pragma once
// Registers the rate-us pop-up's content fields.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterRateUsComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
