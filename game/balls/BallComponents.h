#pragma once
// The ball loop's component types as content files name them: the ball template and, in a level,
// the spawner, pool, collector, detectors, impulse zones and the ball-to-ball collision switch.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterBallComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
