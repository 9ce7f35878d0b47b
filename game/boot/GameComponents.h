#pragma once
// The game's component types that content files may name, with the fields they read. Called once
// by the app before any content is loaded; tests build their own registry with it.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterGameComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
