#pragma once
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

// The platforms, their bounce parts, the spawn point and the platform set of a level.
void RegisterTrackComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
