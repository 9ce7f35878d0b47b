/*
 * Builds the window from its layout file inside a core test world, in the state that a given
 * launch count and an earlier close would leave. The saved values are written first, then the
 * layout is loaded, and then the managers and the window are created in one scene batch, the
 * window last. Tests drive the world through env and read the outcome from the recorded events,
 * the recorded store pages and Shown. The URL opener is shared global state, so the destructor
 * puts it back after the world is gone.
 */
#pragma once
// The cross-promotion window as it ships (content/ui/CrossPromo.json and its clip) in a world with
// the managers it reaches: storage (the launch count), a game manager (the level events) and an
// analytics manager that records its events; store pages go to a recorder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/video/VideoClips.h"
#include "game/ads/AdsManager.h"
#include "game/ads/dummy/CrossPromoUrlStore.h"
#include "game/ads/dummy/CrossPromoVid.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/boot/GameComponents.h"
#include "game/boot/Managers.h"
#include "game/core/GameManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace bt_test {

// Stands in the scene in place of the plain analytics manager. An event is kept as
// "category/action/label"; its number and its key-value pairs are dropped, and the base class is
// not called.
class EventRecordingAnalytics : public CorvaneSDKSlim::AnalyticsManager {
public:
    std::vector<std::string> events;
    void LogEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                  const std::string& i_EventLabel, std::int64_t,
                  std::span<const CorvaneSDKSlim::kv>) override {
        events.push_back(i_EventCategory + "/" + i_EventAction + "/" + i_EventLabel);
    }
};

struct CrossPromoWorld {
    CoreTestWorld env;
    engine::ComponentRegistry registry;
    std::optional<engine::Template> layout;
    engine::UrlRecorder urls;
    EventRecordingAnalytics* analytics = nullptr;
    CorvaneSDKSlim::CrossPromoVid* promo = nullptr;

    // `launchesBefore`: the runs the save has seen before this one; `closedBefore`: the player
    // closed the window in one of them.
    explicit CrossPromoWorld(int launchesBefore, bool closedBefore = false) {
        // The opener is handed the address of a member, which is why this struct cannot be copied
        // and why the destructor clears the opener.
        engine::UrlOpener::Use(&urls);
        engine::UrlOpener::StoreScheme("market");
        engine::Prefs::SetInt("GameLaunchCount", launchesBefore);
        if (closedBefore)
            engine::Prefs::SetInt("CrossPromoClosed", 1);
        std::string error;
        // A constructor cannot hold a fatal assertion, so a failed load is recorded and building
        // goes on.
        EXPECT_TRUE(engine::VideoClips::LoadFolder(std::string(BT_SOURCE_DIR) + "/content", error)) << error;
        // The layout names its components, so they have to be registered before it is loaded.
        CorvaneSDKSlim::RegisterGameComponents(registry);
        std::vector<engine::json::Error> errors;
        layout = engine::Template::Load(std::string(BT_SOURCE_DIR) + "/content/ui/CrossPromo.json", registry,
                                        errors);
        for (const auto& e : errors)
            ADD_FAILURE() << e.What();

        engine::Scene& scene = env.Scene();
        scene.BeginBatch();
        auto& root = scene.CreateGameObject("Managers");
        auto* managers = root.AddComponent<CorvaneSDKSlim::Managers>();
        scene.CreateGameObject("Storage", &root).AddComponent<CorvaneSDKSlim::StorageManager>();
        analytics = scene.CreateGameObject("Analytics", &root).AddComponent<EventRecordingAnalytics>();
        scene.CreateGameObject("Ads", &root).AddComponent<CorvaneSDKSlim::AdsManager>();
        scene.CreateGameObject("Remote", &root).AddComponent<CorvaneSDKSlim::RemoteSettingsManager>();
        scene.CreateGameObject("GameManager", &root).AddComponent<CorvaneSDKSlim::GameManager>();
        // Runs once the five managers hang below the root and before the window exists.
        managers->Reset();
        if (layout)
            promo = layout->Instantiate(scene).GetComponent<CorvaneSDKSlim::CrossPromoVid>();
        scene.EndBatch();
    }
    ~CrossPromoWorld() {
        // As the first member, env would be destroyed last. Ending its world here lets the window
        // and managers go while the layout, registry and URL recorder still exist.
        env.world.reset();
        engine::UrlOpener::Use(nullptr);
        engine::UrlOpener::StoreScheme("");
    }
    CrossPromoWorld(const CrossPromoWorld&) = delete;
    CrossPromoWorld& operator=(const CrossPromoWorld&) = delete;

    // Also false when the layout did not load or its root carries no CrossPromoVid, since promo is
    // then null.
    bool Shown() const { return promo && promo->gameObject().ActiveSelf(); }
};

} // namespace bt_test
