#pragma once
// The banner as the UI sees it. BannerHelpManager follows the ads manager's banner shown and hidden
// events and gives the banner's height in a canvas's units (0 while no banner shows); BannerLift
// moves a panel up by that height while the banner shows, so the bottom UI keeps clear of it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class RectTransform;
}

namespace CorvaneSDKSlim {

// The banner's height in pixels for a screen of `i_ScreenHeight` pixels at `i_Dpi` dots per inch:
// 90, 50 or 32 density-independent units by the screen's height (above 720 or 400 of them), at
// dpi / 160 pixels each, rounded to the nearest pixel, halves to even.
int BannerHeightPixels(float i_Dpi, int i_ScreenHeight);
// The same for the current screen (the input system's dots per inch where there is one).
int BannerHeightPixels();

class BannerHelpManager : public Singleton<BannerHelpManager> {
    BT_COMPONENT(BannerHelpManager)
public:
    bool m_IsHaveBanner = false;

    // 0 when no banner shows; otherwise the banner height in pixels over the vertical scale of
    // `i_Canvas` (a canvas's rectangle): in that canvas's units.
    float GetBannerSize(const engine::RectTransform& i_Canvas) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void onBannerShown() { m_IsHaveBanner = true; }
    void onBannerHidden() { m_IsHaveBanner = false; }
};

class BannerLift : public engine::Component {
    BT_COMPONENT(BannerLift)
public:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float m_Lifted = 0; // canvas units the panel stands above its own place
};

} // namespace CorvaneSDKSlim
