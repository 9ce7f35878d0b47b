#pragma once
// The pool, the collectable manager, the counters and the pool returner as content components.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterFeedbackComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
