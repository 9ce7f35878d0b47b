/*
 * Routes the mediation calls for banner, interstitial and rewarded video to three part components
 * found on or under the network's object. SetRefs, run from Awake, has to bind the parts before a
 * call can reach them; until then shows are dropped and availability reads false. The parts store
 * the event holder they are given and raise nothing on it, so a caller must not wait for an event
 * after a show.
 */
#include "game/ads/mediation/IronSourceMediation.h"

#include "engine/scene/GameObject.h"
#include "game/ads/AdsEvents.h"

namespace CorvaneSDKSlim {
namespace {

// While this is false, the availability checks below depend entirely on the bound part.
constexpr bool kIronSourceInEditor = false;

} // namespace

void IronSourceBanner::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
    // Each call replaces the holder kept from the previous one, and a null argument clears it.
    m_BannerEventsDummy = std::move(i_BannerEvents);
}

void IronSourceInterstitial::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                              bool /*i_IsDummyAd*/) {
    m_InterstitialEventsDummy = std::move(i_InterstitialEvents);
}

void IronSourceRewardVideo::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                                            bool /*i_IsDummyAd*/) {
    m_RewardVideoEventsDummy = std::move(i_RewardVideoEvents);
}

void IronSourceMediation::Init(std::function<void()> i_InitializedCallback) {
    // An empty function is left out, since invoking an empty std::function throws. m_IsInit is not
    // touched here, so IsInit keeps its value after this call.
    if (i_InitializedCallback)
        OnInitializedCallback.Add(std::move(i_InitializedCallback));
}

// A reference that is already set is kept, so parts assigned beforehand win and calling this again
// only fills the gaps.
void IronSourceMediation::SetRefs() {
    if (!m_IronSourceBanner)
        m_IronSourceBanner = gameObject().GetComponentInChildren<IronSourceBanner>(true);
    if (!m_IronSourceInterstitial)
        m_IronSourceInterstitial = gameObject().GetComponentInChildren<IronSourceInterstitial>(true);
    if (!m_IronSourceRewardVideo)
        m_IronSourceRewardVideo = gameObject().GetComponentInChildren<IronSourceRewardVideo>(true);
}

bool IronSourceMediation::IsInterstitialAvailable() const {
    const IronSourceInterstitial* part = m_IronSourceInterstitial.Get();
    return kIronSourceInEditor || (part && part->IsInterstitialAvailable());
}

bool IronSourceMediation::IsRewardVideoAvailable() const {
    const IronSourceRewardVideo* part = m_IronSourceRewardVideo.Get();
    return kIronSourceInEditor || (part && part->IsRewardVideoAvailable());
}

void IronSourceMediation::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
    // With no part bound, the holder passed in is released when the call returns and none of its
    // events is raised.
    if (IronSourceBanner* part = m_IronSourceBanner.Get())
        part->ShowBanner(std::move(i_BannerEvents));
}

void IronSourceMediation::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_Events, bool i_IsDummyAd) {
    if (IronSourceInterstitial* part = m_IronSourceInterstitial.Get())
        part->ShowInterstitial(std::move(i_Events), i_IsDummyAd);
}

void IronSourceMediation::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_Events, bool i_IsDummyAd) {
    if (IronSourceRewardVideo* part = m_IronSourceRewardVideo.Get())
        part->ShowRewardVideo(std::move(i_Events), i_IsDummyAd);
}

void IronSourceMediation::HideBanner() {
    if (IronSourceBanner* part = m_IronSourceBanner.Get())
        part->HideBanner();
}

void IronSourceMediation::DestroyBanner() {
    if (IronSourceBanner* part = m_IronSourceBanner.Get())
        part->DestroyBanner();
}

void IronSourceMediation::LoadInterstitial() {
    if (IronSourceInterstitial* part = m_IronSourceInterstitial.Get())
        part->LoadInterstitial();
}

} // namespace CorvaneSDKSlim
