#include "game/track/PlatformStop.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/track/eLayers.h"

namespace CorvaneSDKSlim {

void PlatformStop::OnLoaded(engine::LoadContext& context) {
    // Balls stop meeting the whole layer: on a layer shared with walls or platforms they would fall
    // through those too.
    const int layer = gameObject().Layer();
    for (const eLayers named :
         {eLayers::Ball, eLayers::Platform, eLayers::PlatformBlocker, eLayers::Visibility})
        if (layer == LayerOf(named) || layer == 0) {
            context.Fail("a PlatformStop needs a layer of its own (not 0, 6, 7, 12 or 15), not " +
                         std::to_string(layer));
            return;
        }
}

void PlatformStop::OnEnable() {
    if (auto* physics = GetWorld().GetSystem<engine::PhysicsWorld>())
        physics->IgnoreLayerCollision(LayerOf(eLayers::Ball), gameObject().Layer(), true);
}

} // namespace CorvaneSDKSlim
