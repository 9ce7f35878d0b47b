#pragma once
// The start-up scene, built in code until scenes are loaded from content: the culture manager, the
// managers registry with the managers it holds, and the other managers. They wake together, so
// their creation hooks run by execution order; the game manager's first frame loads the level.
// The configuration must be registered first (see ConfigLoader).
namespace engine {
class World;
}

namespace CorvaneSDKSlim {

void BuildStartupScene(engine::World& world);

} // namespace CorvaneSDKSlim
