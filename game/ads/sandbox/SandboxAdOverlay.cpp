/*
 * Builds test ads out of plain UI objects and plays them for a network object that it reports back
 * to. Build creates the whole hierarchy once and leaves it hidden; ShowFullScreen then resets the
 * state of one ad and reveals it. From there Update advances the clock, reports the end of the ad
 * once, and lets Refresh redraw the countdown and reveal the close button. Close ends the ad and
 * tells the network. Both Update and Close do nothing unless m_Showing is set, so ShowFullScreen
 * has to come first.
 */
#include "game/ads/sandbox/SandboxAdOverlay.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsBannerBgPanel.h"

namespace CorvaneSDKSlim {
namespace {

// Creates a child of `parent` and gives it its rectangle in one step. Where the anchors span 0 to
// 1 the box stretches with its parent and a zero size adds nothing; where they coincide, `size` is
// the box's own size.
engine::GameObject& SandboxBox(engine::Scene& scene, const char* name, engine::GameObject& parent,
                               engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                               engine::Vec2 position, engine::Vec2 size) {
    auto& object = scene.CreateGameObject(name, &parent);
    object.AddComponent<engine::RectTransform>()->Set(anchorMin, anchorMax, pivot, position, size);
    return object;
}

// Centres a bold line of text in `parent`, offset by `position`. The box is 500 wide and 1.4 times
// the font size high, so a 72 point title gets a height of 100.8.
engine::Text& SandboxLabel(engine::Scene& scene, const char* name, engine::GameObject& parent,
                           engine::Vec2 position, float fontSize, engine::Color color, const char* text) {
    auto& object = SandboxBox(scene, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                              {500, fontSize * 1.4f});
    auto& label = *object.AddComponent<engine::Text>();
    label.Style().fontSize = fontSize;
    label.Style().bold = true;
    label.Style().color = color;
    label.SetColor(color);
    // Labels do not take presses, so a press on one goes to whatever lies under it.
    label.RaycastTarget(false);
    label.SetText(text);
    return label;
}

constexpr engine::Color kTestAdYellow{0.98f, 0.75f, 0.14f, 1};

} // namespace

// The overlay component sits on the canvas root, above everything it controls. The references it
// needs later are stored here, and both the full-screen part and the banner end up inactive, so
// nothing shows until a Show call.
SandboxAdOverlay& SandboxAdOverlay::Build(engine::Scene& i_Scene) {
    auto& root = i_Scene.CreateGameObject("SandboxAds");
    root.AddComponent<engine::Canvas>()->SortingOrder(50);
    root.AddComponent<engine::CanvasScaler>()->ReferenceResolution({540, 960});
    SandboxAdOverlay& overlay = *root.AddComponent<SandboxAdOverlay>();

    auto& full = SandboxBox(i_Scene, "FullScreen", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    full.AddComponent<engine::Image>()->SetColor({0.07f, 0.08f, 0.12f, 0.97f});
    SandboxLabel(i_Scene, "Label", full, {0, 120}, 72, kTestAdYellow, "TEST AD");
    overlay.m_Kind = &SandboxLabel(i_Scene, "Kind", full, {0, 40}, 28, {1, 1, 1, 1}, "");
    overlay.m_Countdown =
        &SandboxLabel(i_Scene, "Countdown", full, {0, -30}, 26, {0.8f, 0.85f, 0.95f, 1}, "");
    SandboxLabel(i_Scene, "Note", full, {0, -200}, 16, {0.6f, 0.63f, 0.7f, 1},
                 "sandbox ad network: no real ad is served");
    // Anchor and pivot are both the top right corner, so the offset of -16, -16 keeps the 120 by
    // 48 button that far inside the screen edges.
    auto& close = SandboxBox(i_Scene, "Close", full, {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {120, 48});
    close.AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.92f, 1});
    // The handler keeps a reference to the overlay, which holds because the overlay's object is an
    // ancestor of the button.
    close.AddComponent<engine::Button>()->OnClick.Add([&overlay] { overlay.Close(); });
    auto& closeText = *SandboxBox(i_Scene, "Text", close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                           .AddComponent<engine::Text>();
    closeText.Style().fontSize = 22;
    closeText.Style().bold = true;
    closeText.Style().color = {0.1f, 0.1f, 0.12f, 1};
    closeText.SetColor({0.1f, 0.1f, 0.12f, 1});
    closeText.RaycastTarget(false);
    closeText.SetText("CLOSE");
    overlay.m_CloseButton = &close;
    overlay.m_FullScreen = &full;
    close.SetActive(false);
    full.SetActive(false);

    // The strip: its height follows the banner (AdsBannerBgPanel sizes it when shown).
    auto& banner = SandboxBox(i_Scene, "Banner", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50});
    banner.AddComponent<engine::Image>()->SetColor({0.96f, 0.96f, 0.96f, 1});
    auto& bannerText = *SandboxBox(i_Scene, "Text", banner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                            .AddComponent<engine::Text>();
    bannerText.Style().fontSize = 20;
    bannerText.Style().bold = true;
    bannerText.Style().color = {0.15f, 0.15f, 0.18f, 1};
    bannerText.SetColor({0.15f, 0.15f, 0.18f, 1});
    bannerText.RaycastTarget(false);
    bannerText.SetText("TEST AD  -  sandbox banner");
    overlay.m_BannerPanel = banner.AddComponent<AdsBannerBgPanel>();
    overlay.m_Banner = &banner;
    banner.SetActive(false);
    return overlay;
}

// Starts an ad from zero whatever the previous one left behind. The settings are copied, so the ad
// keeps its timings until the next call.
void SandboxAdOverlay::ShowFullScreen(eSandboxFormat i_Format, const std::string& i_AdUnit,
                                      const AdsSandboxSettings& i_Settings) {
    m_Showing = true;
    m_Rewarded = false;
    m_Format = i_Format;
    m_AdUnit = i_AdUnit;
    m_Settings = i_Settings;
    m_Elapsed = 0;
    // No countdown of a positive length starts at -1, so the Refresh below is sure to write the
    // text.
    m_ShownSeconds = -1;
    if (engine::Text* kind = m_Kind.Get())
        kind->SetText(i_Format == eSandboxFormat::Rewarded ? "Rewarded video" : "Interstitial");
    if (engine::GameObject* full = m_FullScreen.Get())
        full->SetActive(true);
    // The previous ad may have left the button active; Refresh brings it back when its time comes,
    // at once if CloseButtonSeconds is 0.
    if (engine::GameObject* close = m_CloseButton.Get())
        close->SetActive(false);
    Refresh();
}

void SandboxAdOverlay::ShowBannerStrip(bool i_Visible) {
    engine::GameObject* banner = m_Banner.Get();
    if (!banner)
        return;
    // The strip is switched on before the panel hears that the banner is shown, and off before it
    // hears that it is hidden.
    banner->SetActive(i_Visible);
    if (AdsBannerBgPanel* panel = m_BannerPanel.Get()) {
        if (i_Visible)
            panel->OnBannerShown("");
        else
            panel->OnBannerHidden("");
    }
}

// The m_Showing test lets a repeated call pass without effect, so one shown ad reports one close.
// Closing before AdSeconds also stops Update, and the end of the ad is then not reported.
void SandboxAdOverlay::Close() {
    if (!m_Showing)
        return;
    m_Showing = false;
    if (engine::GameObject* full = m_FullScreen.Get())
        full->SetActive(false);
    if (m_Network)
        m_Network->OverlayClosed(m_Format, m_AdUnit);
}

void SandboxAdOverlay::Update() {
    if (!m_Showing)
        return;
    // Unscaled time keeps the ad running while the game's time scale is zero.
    m_Elapsed += GetWorld().Time().UnscaledDeltaTime();
    // m_Rewarded marks that the end was reported, for interstitials too; the network decides
    // whether a reward follows. With AdSeconds at 5, the first frame at or past 5 seconds reports
    // it and later frames skip it.
    if (!m_Rewarded && m_Elapsed >= m_Settings.AdSeconds) {
        m_Rewarded = true;
        if (m_Network)
            m_Network->OverlayRewardEarned(m_Format, m_AdUnit);
    }
    Refresh();
}

void SandboxAdOverlay::Refresh() {
    if (engine::GameObject* close = m_CloseButton.Get(); close && !close->ActiveSelf())
        if (m_Elapsed >= m_Settings.CloseButtonSeconds)
            close->SetActive(true);
    // Rounding up keeps a started second on screen: with AdSeconds at 5, elapsed 0.2 shows 5,
    // elapsed 4.3 shows 1 and elapsed 5 gives 0, the closing text. An ad left open goes on to
    // negative values, which give that same text.
    const int left = static_cast<int>(std::ceil(m_Settings.AdSeconds - m_Elapsed));
    // The text is set again when the whole second changes, not on each frame.
    if (left == m_ShownSeconds)
        return;
    m_ShownSeconds = left;
    engine::Text* countdown = m_Countdown.Get();
    if (!countdown)
        return;
    const bool rewarded = m_Format == eSandboxFormat::Rewarded;
    if (left > 0)
        countdown->SetText((rewarded ? "Reward in " : "Ends in ") + std::to_string(left) + " s");
    else
        countdown->SetText(
            rewarded ? (m_Settings.Reward ? "Reward earned - close the ad" : "No reward (sandbox setting)")
                     : "Ad over - close it");
}

} // namespace CorvaneSDKSlim
