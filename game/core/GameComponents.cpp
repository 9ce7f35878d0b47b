#include "game/core/GameComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/EngineComponents.h"
#include "game/balls/BallComponents.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/EconomyComponents.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/hud/HudComponents.h"
#include "game/input/PlayerComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/track/TrackComponents.h"
#include "game/ui/UIComponents.h"

namespace CorvaneSDKSlim {
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // Levels and templates are made of engine parts (bodies, colliders, renderers, paths) too.
    engine::RegisterEngineComponents(registry);
    RegisterBallComponents(registry);
    RegisterTrackComponents(registry);
    // The level's platform set, spawner, collector and zoom-out system join its fields when their
    // classes exist.
    registry.Register<Level>([](engine::FieldList<Level>& f) {
        f.Add("TopFrame", &Level::TopFrame);
        f.Add("CameraTarget", &Level::CameraTarget);
    });
    // The level map is rebuilt from the manager's children when the file is read.
    registry.Register<LevelManager>([](engine::FieldList<LevelManager>& f) {
        SingletonFields(f);
        f.Add("confetti", &LevelManager::confetti);
    });
    RegisterPlayerComponents(registry);
    RegisterFeedbackComponents(registry);
    RegisterUIComponents(registry);
    RegisterMenuComponents(registry);
    RegisterHudComponents(registry);
    RegisterEconomyComponents(registry);
}

} // namespace CorvaneSDKSlim
