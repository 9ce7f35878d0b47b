#pragma once
// The HUD, its progress bar, the save notice and the settings button, as content components.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterHudComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
