#pragma once
// The ads manager on the core test world, bound to the MAX adapter with its three parts and the
// sandbox network as its service (answers on the sandbox's own thread, released by the dispatcher
// at the frame they are due). The remote timeout is 1 s and the parts start 0, 5 and 9 s after the
// service, so the first rewarded video is ready at 11.5 s with the default sandbox settings.
#include <memory>

#include "engine/scene/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/ads/mediation/MAXMediation.h"
#include "game/ads/mediation/MAXParts.h"
#include "game/ads/sandbox/SandboxNetwork.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace bt_test {

struct AdsTestWorld : CoreTestWorld {
    CorvaneSDKSlim::AdsManager* ads = nullptr;
    CorvaneSDKSlim::MAXMediation* network = nullptr;
    CorvaneSDKSlim::MAXInterstitial* interstitial = nullptr;
    CorvaneSDKSlim::MAXRewardVideo* rewarded = nullptr;
    CorvaneSDKSlim::SandboxNetwork* sandbox = nullptr;

    explicit AdsTestWorld(CorvaneSDKSlim::AdsSandboxSettings i_Sandbox = {}) {
        using namespace CorvaneSDKSlim;
        Scene().CreateGameObject("StorageManager").AddComponent<StorageManager>();
        Scene().CreateGameObject("RemoteSettingsManager").AddComponent<RemoteSettingsManager>();
        engine::GameObject& object = Scene().CreateGameObject("AdsManager");
        object.SetActive(false);
        engine::GameObject& max = Scene().CreateGameObject("MAXMediation", &object);
        network = max.AddComponent<MAXMediation>();
        network->m_DelayInit = 0;
        Scene().CreateGameObject("MAXBanner", &max).AddComponent<MAXBanner>();
        interstitial = Scene().CreateGameObject("MAXInterstitial", &max).AddComponent<MAXInterstitial>();
        rewarded = Scene().CreateGameObject("MAXRewardVideo", &max).AddComponent<MAXRewardVideo>();
        auto client = std::make_unique<SandboxNetwork>(i_Sandbox, world->Dispatcher(), world->Time());
        sandbox = client.get();
        network->UseClient(std::move(client));
        ads = object.AddComponent<AdsManager>();
        ads->RemoteConfigTimeoutSeconds = 1;
    }

    static CorvaneSDKSlim::FirebaseRemoteConfig& Remote() {
        return CorvaneSDKSlim::RemoteSettingsManager::Instance().FirebaseRemoteConfig;
    }
    // Wakes the manager: its remote timeout starts now.
    void Start() { ads->gameObject().SetActive(true); }
    double Now() const { return world->Time().UnscaledTimeAsDouble(); }
    void RunSeconds(double i_Seconds) {
        const double end = Now() + i_Seconds;
        while (Now() < end - 1e-9)
            world->Frame();
    }
    // Runs until `i_Done` holds, at most `i_Seconds`; false if it never did.
    template <class F>
    bool RunUntil(F i_Done, double i_Seconds) {
        const double end = Now() + i_Seconds;
        while (!i_Done()) {
            if (Now() >= end)
                return false;
            world->Frame();
        }
        return true;
    }
};

} // namespace bt_test
