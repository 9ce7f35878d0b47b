/*
 * Completes each request synchronously: banner events and the start-up callbacks are raised before
 * the call that asked for them returns.
 */
#include "game/ads/mediation/LumaroMediation.h"

#include "game/ads/AdsEvents.h"

namespace CorvaneSDKSlim {

void LumaroBanner::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
    m_BannerEventsDummy = std::move(i_BannerEvents);
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnShown();
}

void LumaroBanner::HideBanner() {
    if (!m_BannerEventsDummy)
        return;
    m_BannerEventsDummy->OnDestroyed();
    m_BannerEventsDummy->OnHidden();
}

void LumaroMediation::Init(std::function<void()> i_InitializedCallback) {
    if (i_InitializedCallback)
        OnInitializedCallback.Add(std::move(i_InitializedCallback));
    QuillardBanner.Initialize();
    QuillardInterstitial.Initialize();
    QuillardRewardVideo.Initialize();
    // Set before the callbacks are raised, so a callback that asks IsInit already gets true.
    m_IsInit = true;
    OnInitializedCallback.Raise();
}

} // namespace CorvaneSDKSlim
