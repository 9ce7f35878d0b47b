#pragma once
// The managers the game flow needs (registry, storage, analytics, ads, remote settings and a game
// manager of the test's choice), made inside one batch of the test's scene.
#include "engine/scene/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/boot/Managers.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"

namespace bt_test {

template <class GameManagerT>
GameManagerT& MakeGameFlowManagers(engine::Scene& scene) {
    using namespace CorvaneSDKSlim;
    auto& root = scene.CreateGameObject("Managers");
    auto* registry = root.AddComponent<Managers>();
    scene.CreateGameObject("Storage", &root).AddComponent<StorageManager>();
    scene.CreateGameObject("Analytics", &root).AddComponent<AnalyticsManager>();
    scene.CreateGameObject("Ads", &root).AddComponent<AdsManager>();
    scene.CreateGameObject("Remote", &root).AddComponent<RemoteSettingsManager>();
    auto& gm = *scene.CreateGameObject("GameManager", &root).AddComponent<GameManagerT>();
    registry->Reset();
    return gm;
}

} // namespace bt_test
