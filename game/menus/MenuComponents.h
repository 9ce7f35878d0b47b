#pragma once
// The menu manager, the screen registry and the screens, as content components.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterMenuComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
