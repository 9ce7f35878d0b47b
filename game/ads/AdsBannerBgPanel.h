#pragma once
// A panel image behind the banner, sized to the banner's height. It shows and hides with the
// banner handlers it is given (the scene decides whether to wire them) and re-sizes when the
// camera's pixel size changes while it shows.
#include <string>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
} // namespace engine

namespace CorvaneSDKSlim {

class AdsBannerBgPanel : public engine::Component {
    BT_COMPONENT(AdsBannerBgPanel)
public:
    // Raised after the panel was shown or hidden.
    static inline engine::Event<AdsBannerBgPanel*> StateUpdatedListeners = [] {
        engine::Event<AdsBannerBgPanel*> e;
        e.Add([](AdsBannerBgPanel*) {});
        return e;
    }();

    engine::Ref<engine::Image> BannerBgPanelImage;

    void SetRefs();
    void Awake() override;
    void Update() override;

    void OnBannerShown(const std::string& i_PlacementId);
    void OnBannerHidden(const std::string& i_PlacementId);
    bool IsBannerShown() const { return m_IsBannerShown; }

    // The panel's height in the main canvas's units; 0 when a reference is missing or the panel is
    // not active.
    float MainHeight();
    float GetHeight() { return MainHeight(); }
    float GetHeight(const engine::Canvas* i_MainCanvas);

private:
    engine::Canvas* MainCanvas();

    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::Canvas> m_AdsCanvas;
    engine::Ref<engine::Canvas> m_MainCanvasCache;
    int m_OldWidth = 0, m_Oldheight = 0;
    bool m_IsBannerShown = false;
    engine::Vec2 m_SizeDeltaDummy{0, 0};
};

} // namespace CorvaneSDKSlim
