/*
 * Creates one object per manager inside a single scene batch. The culture object comes first, then
 * the registry object with eight managers as its children, then four objects without a parent. The
 * registry is reset once its children exist and before the batch ends.
 */
#include "game/core/GameStartup.h"

#include "engine/world/World.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/HapticManager.h"
#include "game/core/CultureInfoManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalEvents.h"
#include "game/core/Managers.h"
#include "game/core/SplashScreenManager.h"
#include "game/debug/ShortcutsManager.h"
#include "game/input/InputManager.h"
#include "game/input/InteractionManager.h"
#include "game/menus/MenuManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

// Creates an object, adds one component of type T and returns that component, not the object.
template <class T>
T& Make(engine::Scene& scene, const char* name, engine::GameObject* parent = nullptr) {
    return *scene.CreateGameObject(name, parent).AddComponent<T>();
}

} // namespace

void BuildStartupScene(engine::World& world) {
    engine::Scene& scene = world.GetScene();
    // Objects made from here on wait for EndBatch(), so an early return between the two would
    // leave the batch open.
    scene.BeginBatch();
    Make<CultureInfoManager>(scene, "CultureInfoManager");

    // Built without Make() because the object itself is needed as the parent below.
    auto& registryObject = scene.CreateGameObject("Managers");
    Managers& registry = *registryObject.AddComponent<Managers>();
    Make<SplashScreenManager>(scene, "SplashScreenManager", &registryObject);
    Make<StorageManager>(scene, "StorageManager", &registryObject);
    Make<AnalyticsManager>(scene, "AnalyticsManager", &registryObject);
    Make<AdsManager>(scene, "AdsManager", &registryObject);
    Make<RemoteSettingsManager>(scene, "RemoteSettingsManager", &registryObject);
    Make<GameManager>(scene, "GameManager", &registryObject);
    Make<HapticManager>(scene, "HapticManager", &registryObject);
    Make<InteractionManager>(scene, "InteractionManager", &registryObject);
    // Must follow the last child; a manager added to the registry belongs above this line.
    registry.Reset();

    Make<InputManager>(scene, "InputManager");
    Make<MenuManager>(scene, "MenuManager");
    Make<ShortcutsManager>(scene, "ShortcutsManager");
    Make<GlobalEvents>(scene, "GlobalEvents");
    scene.EndBatch();
}

} // namespace CorvaneSDKSlim
