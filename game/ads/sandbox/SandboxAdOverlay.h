#pragma once
// The sandbox network's ads in a window: a full-screen "TEST AD" overlay for interstitials and
// rewarded videos, with a countdown (a rewarded video pays at its end) and a close button after a
// few seconds, and a "TEST AD" banner strip of the banner's height at the bottom. The overlay takes
// every press while it shows.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ads/sandbox/SandboxNetwork.h"

namespace engine {
class Scene;
class Text;
class GameObject;
} // namespace engine

namespace CorvaneSDKSlim {

class AdsBannerBgPanel;

class SandboxAdOverlay : public engine::Component, public ISandboxPresenter {
    BT_COMPONENT(SandboxAdOverlay)
public:
    // Builds the overlay's canvas in `i_Scene`.
    static SandboxAdOverlay& Build(engine::Scene& i_Scene);

    void Network(SandboxNetwork* i_Network) { m_Network = i_Network; }

    void ShowFullScreen(eSandboxFormat i_Format, const std::string& i_AdUnit,
                        const AdsSandboxSettings& i_Settings) override;
    void ShowBannerStrip(bool i_Visible) override;

    bool IsShowingFullScreen() const { return m_Showing; }
    // The player's press on the close button.
    void Close();

    void Update() override;

private:
    void Refresh();

    SandboxNetwork* m_Network = nullptr;
    engine::Ref<engine::GameObject> m_FullScreen, m_CloseButton, m_Banner;
    engine::Ref<engine::Text> m_Kind, m_Countdown;
    engine::Ref<AdsBannerBgPanel> m_BannerPanel;
    bool m_Showing = false;
    bool m_Rewarded = false;
    eSandboxFormat m_Format = eSandboxFormat::Interstitial;
    std::string m_AdUnit;
    AdsSandboxSettings m_Settings;
    double m_Elapsed = 0;
    int m_ShownSeconds = -1;
};

} // namespace CorvaneSDKSlim
