/*
 * Fits a panel's anchors to the part of the screen clear of notches and corners, and lifts its
 * bottom edge while an ad banner is visible. A screen change picks a simulated device by pixel
 * size; Refresh then takes the rectangle from the platform or the device table, and ApplySafeArea
 * turns it into anchors. The banner acts on the panel's bottom offset instead, so the two
 * adjustments add up. Rectangles are (x, y, width, height) in pixels, with y counted from the
 * bottom.
 */
#include "game/ui/SafeArea.h"

#include "engine/device/Screen.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManagerBase.h"
#include "game/ui/ScreenData.h"

namespace CorvaneSDKSlim {
namespace {

using engine::Vec4;

// Normalised (x, y, width, height) of the simulated devices: portrait then landscape.
struct SimInsets {
    Vec4 portrait;
    Vec4 landscape;
};

// Returns false and leaves o_Insets untouched for an unlisted version or device; GetSafeArea then
// falls back to the platform's rectangle. The version affects only the portrait bottom inset.
bool SimTable(SafeArea::SimDevice i_Device, eSafeAreaVersion i_Version, SimInsets& o_Insets) {
    const float bottom = i_Version == eSafeAreaVersion::Version1 ? 102.0f : 157.0f;
    if (i_Version != eSafeAreaVersion::Version1 && i_Version != eSafeAreaVersion::Version2)
        return false;
    switch (i_Device) {
    case SafeArea::SimDevice::iPhoneX:
        o_Insets = {{0, bottom / 2436, 1, 2202.0f / 2436},
                    {132.0f / 2436, 63.0f / 1125, 2172.0f / 2436, 1062.0f / 1125}};
        return true;
    case SafeArea::SimDevice::iPhoneXsMax:
        o_Insets = {{0, bottom / 2688, 1, 2454.0f / 2688},
                    {132.0f / 2688, 63.0f / 1242, 2424.0f / 2688, 1179.0f / 1242}};
        return true;
    default:
        return false;
    }
}

} // namespace

// Folds the OnlyTop flag into m_SafeAreaType, the field ApplySafeArea reads, overriding the type
// that was loaded. Clearing the flag keeps a second call from overriding a later choice.
void SafeArea::OnLoaded(engine::LoadContext&) {
    if (OnlyTop) {
        m_SafeAreaType = eSafeAreaType::OnlyTop;
        OnlyTop = false;
    }
}

void SafeArea::Awake() {
    Panel = gameObject().GetComponent<engine::RectTransform>();
    if (!Panel) {
        GetWorld().GetScene().Destroy(gameObject());
        return;
    }
    if (!m_RootCanvas)
        m_RootCanvas = gameObject().GetComponentInParent<engine::Canvas>();
    // Calls the handler directly so the first fit does not wait for a screen change event.
    onScreenChanged(engine::Screen::Width(), engine::Screen::Height());
}

void SafeArea::OnEnable() {
    GameManagerV1::GameManagerBase::OnScreenChanged.Add(this, &SafeArea::onScreenChanged);
    AdsManagerBase::OnBannerShown.Add(this, &SafeArea::onBannerShown);
    AdsManagerBase::OnBannerHidden.Add(this, &SafeArea::onBannerHidden);
    // The banner may have appeared or gone while this was disabled and unsubscribed, so its state
    // is read afresh.
    onBannerVisibilityChanged();
}

void SafeArea::OnDisable() {
    GameManagerV1::GameManagerBase::OnScreenChanged.Remove(this, &SafeArea::onScreenChanged);
    AdsManagerBase::OnBannerShown.Remove(this, &SafeArea::onBannerShown);
    AdsManagerBase::OnBannerHidden.Remove(this, &SafeArea::onBannerHidden);
}

void SafeArea::Refresh() {
    const Vec4 r = GetSafeArea();
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    // The screen is compared too: the same rectangle on a screen of another size gives different
    // anchors.
    if (r == LastSafeArea && screen == m_AppliedScreen)
        return;
    m_AppliedScreen = screen;
    ApplySafeArea(r);
    // The banner lift depends on the canvas scale, so it is worked out again shortly after the new
    // fit. The Ref is checked because the component may be gone by then.
    if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>())
        tweens
            ->DelayedCall(0.1f,
                          [self = engine::Ref<SafeArea>(this)] {
                              if (SafeArea* area = self.Get())
                                  area->onBannerVisibilityChanged();
                          })
            .SetTarget(gameObject());
}

Vec4 SafeArea::GetSafeArea() const {
    const Vec4 platform = engine::Screen::SafeArea();
    SimInsets table;
    if (!UseSimulatedDevice || Sim == SimDevice::None || !SimTable(Sim, Version, table))
        return platform;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The fractions scale to the window: at 828 x 1792 the iPhoneXsMax portrait entry for Version1
    // gives y = 102 / 2688 * 1792 = 68 and a height of 1636, leaving 88 pixels at the top. A
    // square window uses the landscape entry.
    const Vec4 n = w < h ? table.portrait : table.landscape;
    return {n.x * w, n.y * h, n.z * w, n.w * h};
}

void SafeArea::ApplySafeArea(Vec4 r) {
    engine::RectTransform* panel = Panel.Get();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Landscape is judged by the safe rectangle's own shape, not the screen's. An axis that does
    // not conform takes the full screen.
    if (r.z > r.w && m_LandscapeMode.IsWork) {
        if (!m_LandscapeMode.ConformY) {
            r.y = 0;
            r.w = h;
        }
        if (!m_LandscapeMode.ConformX) {
            r.x = 0;
            r.z = w;
        }
    } else {
        // Stored before the edits below, so Refresh compares like with like.
        LastSafeArea = r;
        if (ConformY) {
            // Bottom edge r.y, top edge r.y + r.w.
            const float top = r.y + r.w;
            float bottom = r.y, newTop = top;
            // With h = 2436, y = 102 and height 2202, the top edge is 2304. OnlyTop gives y = 0
            // and height 2304, OnlyBottom keeps y = 102 with height 2334, and None fills all 2436.
            if (m_SafeAreaType == eSafeAreaType::None || m_SafeAreaType == eSafeAreaType::OnlyTop)
                bottom = 0;
            if (m_SafeAreaType == eSafeAreaType::None || m_SafeAreaType == eSafeAreaType::OnlyBottom)
                newTop = h;
            r.y = bottom;
            r.w = newTop - bottom;
        }
        if (!ConformX) {
            r.x = 0;
            r.z = w;
        }
        if (!ConformY) {
            r.y = 0;
            r.w = h;
        }
    }
    if (!panel || w <= 0 || h <= 0)
        return;
    panel->AnchorMin({r.x / w, r.y / h});
    panel->AnchorMax({(r.x + r.z) / w, (r.y + r.w) / h});
}

void SafeArea::onScreenChanged(int i_Width, int i_Height) {
    const auto is = [&](int w, int h) { return i_Width == w && i_Height == h; };
    if (is(1125, 2436) || is(2436, 1125))
        Sim = SimDevice::iPhoneX;
    else if (is(828, 1792) || is(1242, 2688) || is(2688, 1242) || is(1792, 828))
        Sim = SimDevice::iPhoneXsMax;
    else
        Sim = SimDevice::None;
    // The panel wakes before the host has reported the real screen (a device profile, a window
    // of its own size), and windows are resized while the game runs: the anchors are fractions
    // of the screen they were worked out for, so each new size fits them again.
    if (Panel)
        Refresh();
}

void SafeArea::adjustBannerArea(bool i_IsBannerVisible) {
    engine::RectTransform* panel = Panel.Get();
    if (!panel)
        return;
    float lift = 0;
    if (m_IsBannerOffset && i_IsBannerVisible) {
        // Density-independent units to pixels (160 dpi is one pixel per unit), then to canvas units.
        const float dpi = ScreenData::ReportedDpi();
        const float density = dpi > 0 ? dpi / 160 : 1;
        const engine::Canvas* canvas = m_RootCanvas.Get();
        const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
        lift = kBannerHeightDp * density / scale;
    }
    // Sets the offset instead of adding to it, so repeated calls do not pile up, and a hidden
    // banner returns it to 0. At 480 dpi and a canvas scale of 1.5 the lift is 3 / 1.5, or twice
    // kBannerHeightDp.
    panel->OffsetMin({panel->OffsetMin().x, lift});
}

void SafeArea::onBannerVisibilityChanged() {
    // The null test must come first, so that Instance is not called without a manager; that case
    // counts as no banner.
    adjustBannerArea(!AdsManagerBase::IsInstanceNull() && AdsManager::Instance().IsBannerVisible());
}

// Steps Sim from None through the two devices and back. The anchors stay as they are until Refresh
// runs, and onScreenChanged chooses Sim anew from the size.
void SafeArea::SimulateDevice() {
    switch (Sim) {
    case SimDevice::None:
        Sim = SimDevice::iPhoneX;
        break;
    case SimDevice::iPhoneX:
        Sim = SimDevice::iPhoneXsMax;
        break;
    default:
        Sim = SimDevice::None;
    }
}

} // namespace CorvaneSDKSlim
