#include "game/boot/GameComponents.h"

#include "engine/RegisterEngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ads/debug/AdsDebugComponents.h"
#include "game/ads/dummy/DummyAdsComponents.h"
#include "game/balls/BallComponents.h"
#include "game/camera/CameraComponents.h"
#include "game/core/CoreComponents.h"
#include "game/debug/DebugComponents.h"
#include "game/economy/EconomyComponents.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/hud/HudComponents.h"
#include "game/input/PlayerComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/qa/QAComponents.h"
#include "game/rateus/RateUsComponents.h"
#include "game/track/TrackComponents.h"
#include "game/tutorials/TutorialComponents.h"
#include "game/ui/SafeAreaComponents.h"
#include "game/ui/UIComponents.h"

namespace CorvaneSDKSlim {

// Each folder registers its own types; this is the one place that calls them all, in the order
// the registry has always seen them.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // Levels and templates are made of engine parts (bodies, colliders, renderers, paths) too.
    engine::RegisterEngineComponents(registry);
    RegisterBallComponents(registry);
    RegisterTrackComponents(registry);
    RegisterCoreComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterCameraComponents(registry);
    RegisterFeedbackComponents(registry);
    RegisterUIComponents(registry);
    RegisterMenuComponents(registry);
    RegisterHudComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterRateUsComponents(registry);
    RegisterTutorialComponents(registry);
    RegisterSafeAreaComponents(registry);
    RegisterDummyAdsComponents(registry);
    RegisterAdsDebugComponents(registry);
    RegisterDebugComponents(registry);
    RegisterQAComponents(registry);
}

} // namespace CorvaneSDKSlim
