/*
 * Keeps bottom panels clear of the banner by polling, not by pushing. The banner events only flip
 * a flag in BannerHelpManager; each BannerLift reads the resulting height in LateUpdate and moves
 * its panel by the difference from what it applied before. A changed canvas scale or screen height
 * is therefore followed as well.
 */
#include "game/ads/BannerHelpManager.h"

#include <cmath>

#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"

namespace CorvaneSDKSlim {

int BannerHeightPixels(float i_Dpi, int i_ScreenHeight) {
    const float s = i_Dpi / 160.0f;
    // Both limits are exclusive. At 320 dpi s is 2, so a height of 1600 is above 1440 and gives
    // 180 pixels, while exactly 1440 gives 100.
    const float h = static_cast<float>(i_ScreenHeight) > s * 720.0f   ? 90.0f
                    : static_cast<float>(i_ScreenHeight) > s * 400.0f ? 50.0f
                                                                      : 32.0f;
    return static_cast<int>(std::nearbyint(s * h)); // the default rounding: halves to even
}

int BannerHeightPixels() {
    const engine::World* world = engine::World::Current();
    const auto* input = world ? world->GetSystem<engine::InputSystem>() : nullptr;
    return BannerHeightPixels(input ? input->Dpi() : engine::InputSystem::kDefaultDpi,
                              engine::Screen::Height());
}

float BannerHelpManager::GetBannerSize(const engine::RectTransform& i_Canvas) const {
    if (!m_IsHaveBanner)
        return 0;
    const float scale = i_Canvas.gameObject().transform().LocalScale().y;
    // 180 pixels at a scale of 1.5 are 120 canvas units. A scale of 0 or less gives 0 and avoids
    // the division.
    return scale > 0 ? static_cast<float>(BannerHeightPixels()) / scale : 0.0f;
}

void BannerHelpManager::OnEnable() {
    AdsManagerBase::OnBannerShown.Add(this, &BannerHelpManager::onBannerShown);
    AdsManagerBase::OnBannerHidden.Add(this, &BannerHelpManager::onBannerHidden);
}

void BannerHelpManager::OnDisable() {
    Singleton<BannerHelpManager>::OnDisable();
    AdsManagerBase::OnBannerShown.Remove(this, &BannerHelpManager::onBannerShown);
    AdsManagerBase::OnBannerHidden.Remove(this, &BannerHelpManager::onBannerHidden);
}

void BannerLift::OnEnable() {
    m_Lifted = 0;
}

void BannerLift::OnDisable() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        const engine::Vec2 at = rect->AnchoredPosition();
        // Takes off only its own lift, so movement from elsewhere is kept.
        rect->AnchoredPosition({at.x, at.y - m_Lifted});
    }
    m_Lifted = 0;
}

void BannerLift::LateUpdate() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const auto* canvasRect = canvas ? canvas->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !canvasRect || BannerHelpManager::IsInstanceNull())
        return;
    const float lift = BannerHelpManager::Instance().GetBannerSize(*canvasRect);
    if (lift == m_Lifted)
        return;
    const engine::Vec2 at = rect->AnchoredPosition();
    // A panel at 40 goes to 160 for a lift of 120, and back to 40 when the lift returns to 0.
    rect->AnchoredPosition({at.x, at.y + lift - m_Lifted});
    m_Lifted = lift;
}

} // namespace CorvaneSDKSlim
