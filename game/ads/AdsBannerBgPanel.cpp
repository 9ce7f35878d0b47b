/*
 * Shows, hides and sizes the image behind the banner, and converts its height for layouts on
 * another canvas. Awake finds the references and hides the image; the banner handlers then switch
 * it and tell the listeners. Update watches the screen size and runs the shown handler again after
 * a change, because the height in canvas units depends on it.
 */
#include "game/ads/AdsBannerBgPanel.h"

#include <vector>

#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/BannerHelpManager.h"

namespace CorvaneSDKSlim {

void AdsBannerBgPanel::SetRefs() {
    // An image that is already set is kept; the search is only the fallback. The rect is taken
    // from the image's own object, so it is the image that gets resized, not this component's
    // object.
    if (!BannerBgPanelImage)
        BannerBgPanelImage = gameObject().GetComponentInChildren<engine::Image>(true);
    if (engine::Image* image = BannerBgPanelImage.Get())
        m_RectTransform = image->gameObject().GetComponent<engine::RectTransform>();
    m_AdsCanvas = gameObject().GetComponentInParent<engine::Canvas>();
}

void AdsBannerBgPanel::Awake() {
    SetRefs();
    if (engine::Image* image = BannerBgPanelImage.Get())
        image->Enabled(false);
}

void AdsBannerBgPanel::Update() {
    // The screen stands for the camera's pixel size here: the game's camera fills the window.
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    if (width == m_OldWidth && height == m_Oldheight)
        return;
    // The stored size starts at 0 x 0, so the first Update with a real window size counts as a
    // change.
    m_OldWidth = width;
    m_Oldheight = height;
    // This also raises StateUpdatedListeners, so listeners hear of a resize as well as of a show.
    if (m_IsBannerShown)
        OnBannerShown({});
}

void AdsBannerBgPanel::OnBannerShown(const std::string& /*i_PlacementId*/) {
    m_IsBannerShown = true;
    if (engine::Image* image = BannerBgPanelImage.Get())
        image->Enabled(true);
    if (engine::RectTransform* rect = m_RectTransform.Get()) {
        // The banner's pixels in the panel's canvas units.
        const engine::Canvas* canvas = m_AdsCanvas.Get();
        const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        // The width is kept and only the height changes. A banner 150 pixels high with a scale
        // factor of 3 gives 50 canvas units; without a canvas the pixels are used as they are.
        m_SizeDeltaDummy = {rect->SizeDelta().x, static_cast<float>(BannerHeightPixels()) / scale};
        rect->SizeDelta(m_SizeDeltaDummy);
    }
    // Raised last, so a listener that asks for the height gets the new size.
    StateUpdatedListeners.Raise(this);
}

// Only the image is disabled and the size stays, so GetHeight does not turn 0 by this call;
// IsBannerShown tells the two states apart.
void AdsBannerBgPanel::OnBannerHidden(const std::string& /*i_PlacementId*/) {
    m_IsBannerShown = false;
    if (engine::Image* image = BannerBgPanelImage.Get())
        image->Enabled(false);
    StateUpdatedListeners.Raise(this);
}

engine::Canvas* AdsBannerBgPanel::MainCanvas() {
    if (engine::Canvas* cached = m_MainCanvasCache.Get())
        return cached;
    std::vector<engine::Canvas*> canvases;
    gameObject().GetScene().FindObjectsOfType(canvases);
    // The first canvas found stands for the main one. An empty result is cached as null, so the
    // next call searches again.
    engine::Canvas* found = canvases.empty() ? nullptr : canvases.front();
    m_MainCanvasCache = found;
    return found;
}

float AdsBannerBgPanel::MainHeight() {
    return GetHeight(MainCanvas());
}

float AdsBannerBgPanel::GetHeight(const engine::Canvas* i_MainCanvas) {
    const engine::Canvas* ads = m_AdsCanvas.Get();
    const engine::RectTransform* rect = m_RectTransform.Get();
    if (!i_MainCanvas || !ads || !rect || !gameObject().ActiveInHierarchy())
        return 0;
    const auto* mainRect = i_MainCanvas->gameObject().GetComponent<engine::RectTransform>();
    const auto* adsRect = ads->gameObject().GetComponent<engine::RectTransform>();
    // The height check also keeps the division below from dividing by zero.
    if (!mainRect || !adsRect || adsRect->Height() <= 0)
        return 0;
    // Scales by the ratio of the two canvas heights: a panel of 50 units on an ads canvas 960 high
    // is 100 units on a main canvas 1920 high.
    return mainRect->Height() / adsRect->Height() * rect->Height();
}

} // namespace CorvaneSDKSlim
