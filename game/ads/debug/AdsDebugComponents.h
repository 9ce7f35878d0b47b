#pragma once
// The ad test tools, as content components.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterAdsDebugComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
