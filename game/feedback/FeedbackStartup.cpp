#include "game/feedback/FeedbackStartup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/feedback/CollectableManager.h"
#include "game/feedback/PoolManager.h"

namespace CorvaneSDKSlim {

constexpr float kWorldCanvasUnit = 0.014f;

void BuildFeedbackManagers(engine::Scene& scene, const PoolDefinitions* i_Pools) {
    auto& pool = *scene.CreateGameObject("PoolManager").AddComponent<PoolManager>();
    if (i_Pools)
        pool.PoolItemsDefinition = i_Pools->PoolItemsDefinition;
    auto& collectables = scene.CreateGameObject("CollectableManager");
    collectables.AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    // Earn messages are laid out in canvas units; 0.014 world units each puts a 44-unit
    // "+N" at about half a ball's height on the track.
    collectables.transform().LocalScale(engine::Vec3(kWorldCanvasUnit));
    collectables.AddComponent<Collectable::CollectableManager>();
}

} // namespace CorvaneSDKSlim
