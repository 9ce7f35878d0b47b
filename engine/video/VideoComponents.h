#pragma once
// The video area's components, as content components.
namespace engine {

class ComponentRegistry;

void RegisterVideoComponents(ComponentRegistry& registry);

} // namespace engine
