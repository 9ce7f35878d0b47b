// The ironSource adapter of this build calls no service: it never reports itself initialised, its
// parts are bound like the MAX parts and serve nothing, and a manager bound to it serves nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "game/ads/AdsEvents.h"
#include "game/ads/AdsManager.h"
#include "game/ads/mediation/IronSourceMediation.h"
#include "game/config/GameSettings.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

TEST(IronSourceAdapterTest, NeverStartsAndServesNothing) {
    bt_test::CoreTestWorld w;
    w.Scene().CreateGameObject("StorageManager").AddComponent<StorageManager>();
    w.Scene().CreateGameObject("RemoteSettingsManager").AddComponent<RemoteSettingsManager>();
    engine::GameObject& object = w.Scene().CreateGameObject("AdsManager");
    // The object stays off while its children and the manager are put together and is switched on
    // once below, so the adapter, its three parts and the timeout are all in place before
    // activation.
    object.SetActive(false);
    engine::GameObject& network = w.Scene().CreateGameObject("IronSourceMediation", &object);
    auto* ironSource = network.AddComponent<IronSourceMediation>();
    w.Scene().CreateGameObject("Banner", &network).AddComponent<IronSourceBanner>();
    w.Scene().CreateGameObject("Interstitial", &network).AddComponent<IronSourceInterstitial>();
    w.Scene().CreateGameObject("RewardVideo", &network).AddComponent<IronSourceRewardVideo>();
    auto* ads = object.AddComponent<AdsManager>();
    // The 20 seconds run below go far past this one second, so waiting for the remote settings
    // cannot be why IsInit stays false.
    ads->RemoteConfigTimeoutSeconds = 1;
    ads->MediationNetwork(ironSource);
    object.SetActive(true);
    ASSERT_NE(ironSource->Banner(), nullptr) << "the parts are bound from the children";
    ASSERT_NE(ironSource->Interstitial(), nullptr);
    ASSERT_NE(ironSource->RewardVideo(), nullptr);

    int banners = 0;
    // The event is static and outlives this world, while the handler writes to a local by
    // reference; it has to be removed before the test returns.
    const engine::EventHandle shown = AdsManagerBase::OnBannerShown.Add([&] { ++banners; });
    // 1200 frames of 1/60 s, so 20 seconds of game time.
    w.world->Frames(60 * 20);
    EXPECT_FALSE(ironSource->IsInit());
    EXPECT_FALSE(ads->IsInit);
    EXPECT_FALSE(ironSource->IsInterstitialAvailable());
    EXPECT_FALSE(ironSource->IsRewardVideoAvailable());
    EXPECT_EQ(ads->ShowRewardVideo(nullptr, nullptr, "Debug"),
              eRewardVideoCallResult::AdsMediationNotInitialized);
    // These three calls go straight to the adapter, past the manager's own check, and must still
    // raise no banner event and count no video.
    ironSource->ShowBanner(std::make_shared<BannerEvents>());
    ironSource->Interstitial()->SimulateShownSuccessAndClose();
    ironSource->RewardVideo()->SimulateShownSuccessAndClose();
    EXPECT_EQ(banners, 0);
    EXPECT_EQ(StorageManager::Instance().TotalVideosWatched(), 0);
    AdsManagerBase::OnBannerShown.Remove(shown);
}

TEST(IronSourceAdapterTest, TheAppKeyIsThisPlatformsAndTheNetworkSwitchesSelectOne) {
    AdsMediationEditor settings;
    settings.IronSourceAndroidID = "android-key";
    settings.IronSourceAppleID = "apple-key";
    EXPECT_EQ(settings.IronSourceAppId(), "apple-key") << "not Android";
    settings.IsIronSourceEnabled(true);
    EXPECT_TRUE(settings.IsIronSourceEnabled());
    // Both switches work on the one MediationNetworks value, so selecting MAX deselects ironSource
    // without a call to switch it off.
    settings.IsMAXEnabled(true);
    EXPECT_FALSE(settings.IsIronSourceEnabled());
    // Switching a network off resets the value to None only if that network is the selected one.
    // Here MAX is selected, so the call changes nothing; the same call for MAX below does clear
    // it.
    settings.IsIronSourceEnabled(false);
    EXPECT_TRUE(settings.IsMAXEnabled()) << "switching off another network leaves the selected one";
    settings.IsMAXEnabled(false);
    EXPECT_EQ(settings.MediationNetworks, eMediationNetworks::None);
}

} // namespace
