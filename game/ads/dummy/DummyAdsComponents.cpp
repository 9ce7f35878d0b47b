/*
 * Maps the field names used in content to members of the ad components, so that a layout can
 * create and configure them. A member without an entry here is not read from content and keeps its
 * default until code sets it.
 */
#include "game/ads/dummy/DummyAdsComponents.h"

#include "engine/reflect/ContainerCodecs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ads/dummy/AdsInterstitialPreview.h"
#include "game/ads/dummy/AdsScreensDummy.h"
#include "game/ads/dummy/CrossPromoVid.h"
#include "game/ads/dummy/VideoAdPlayer.h"
#include "game/ads/dummy/VideoAdPlayerChunks.h"

namespace CorvaneSDKSlim {

// Describes one creative, the element type of CrossPromoVid's m_AdConfigs list. The names are the
// keys that content uses, so renaming one here breaks content that still has the old key.
void AdConfiguration::Fields(engine::FieldList<AdConfiguration>& f) {
    f.Add("IOS", &AdConfiguration::IOS);
    f.Add("IOSAppID", &AdConfiguration::IOSAppID);
    f.Add("Android", &AdConfiguration::Android);
    f.Add("AndroidAppID", &AdConfiguration::AndroidAppID);
    f.Add("VideoClip", &AdConfiguration::VideoClip);
}

void RegisterDummyAdsComponents(engine::ComponentRegistry& registry) {
    // Its children are found by name when the layout is read.
    registry.Register<AdsInterstitialPreview>([](engine::FieldList<AdsInterstitialPreview>& f) {
        f.Add("IsEnabled", &AdsInterstitialPreview::IsEnabled);
        f.Add("StepCount", &AdsInterstitialPreview::StepCount).AtLeast(0);
        f.Add("DelayPerStep", &AdsInterstitialPreview::DelayPerStep).AtLeast(0);
    });
    registry.Register<AdsScreensDummy>([](engine::FieldList<AdsScreensDummy>& f) {
        f.Add("m_IsAdsScreensDummyEnabledEditor", &AdsScreensDummy::m_IsAdsScreensDummyEnabledEditor);
    });
    registry.Register<CrossPromoVid>([](engine::FieldList<CrossPromoVid>& f) {
        f.Add("m_PromoTexts", &CrossPromoVid::m_PromoTexts);
        f.Add("m_AdConfigs", &CrossPromoVid::m_AdConfigs);
        // Zero is allowed for both limits and means that the window shows at every level load,
        // since the counters start at 0 and are compared with >=.
        f.Add("ShowGameOverCountdown", &CrossPromoVid::ShowGameOverCountdown).AtLeast(0);
        f.Add("ShowGameWonCountdown", &CrossPromoVid::ShowGameWonCountdown).AtLeast(0);
        f.Add("ShowOnFirstLaunch", &CrossPromoVid::ShowOnFirstLaunch);
    });
    // The VideoPlayer reference has no entry, so VideoAdPlayer::Start searches for it on or under
    // its own object.
    registry.Register<VideoAdPlayer>([](engine::FieldList<VideoAdPlayer>& f) {
        f.Add("PlayWhenReady", &VideoAdPlayer::PlayWhenReady);
        f.Add("VideoAdUrlBase64", &VideoAdPlayer::VideoAdUrlBase64);
        f.Add("VideoAdUrlMP4", &VideoAdPlayer::VideoAdUrlMP4);
    });
    // Its text is the built-in creative.
    registry.Register<VideoAdPlayerChunks>();
}

} // namespace CorvaneSDKSlim
