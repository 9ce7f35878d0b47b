#pragma once
// The feedback managers of the start-up scene: the object pool (with the shipped definitions) and
// the collectable manager on its world-space canvas.
#include "game/feedback/PoolConfig.h"

namespace engine {
class Scene;
}

namespace CorvaneSDKSlim {

void BuildFeedbackManagers(engine::Scene& scene, const PoolDefinitions* i_Pools);

} // namespace CorvaneSDKSlim
