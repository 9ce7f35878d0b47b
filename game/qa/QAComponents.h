#pragma once
// The QA recorder as a content component.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterQAComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
