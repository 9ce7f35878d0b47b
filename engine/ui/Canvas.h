#pragma once
// The root of a UI tree. A screen canvas covers the screen: its box is the screen size divided by
// the scale factor and its Transform maps canvas units to screen pixels (origin bottom-left), so
// every element's world position is its screen position. A world canvas is placed like any object
// (earn messages float in the scene); its box is its own RectTransform's.
//
// Canvases draw by `SortingOrder` (higher on top; ties in scene order), each in hierarchy order,
// so later siblings draw over earlier ones; hit testing follows the same order from the top.
//
// The UI system lays a canvas out again only when its inputs changed: the screen size, its render
// mode or scale factor (its scaler's settings), its parent, or it was switched on.
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
    BT_COMPONENT(Canvas)
public:
    RenderMode GetRenderMode() const { return m_mode; }
    void SetRenderMode(RenderMode m) {
        m_mode = m;
        m_dirty = true;
    }
    int SortingOrder() const { return m_sortingOrder; }
    void SortingOrder(int order) { m_sortingOrder = order; }
    // Screen pixels per canvas unit: set by a CanvasScaler on the same object, otherwise this value.
    float ScaleFactor() const { return m_scaleFactor; }
    void ScaleFactor(float f) {
        m_scaleFactor = f > 0 ? f : 1;
        m_dirty = true;
    }
    bool IsRootCanvas() const;

    // Fits a screen canvas to the screen and lays out every element under it. The UI system
    // calls this at the start of each frame; call it after changing many boxes to read them back.
    void UpdateLayout(Vec2 screenSize);
    // The RectTransform of this object (added when missing).
    RectTransform& Rect();
    // Whether UpdateLayout(screenSize) would place anything differently from the last time.
    bool NeedsLayout(Vec2 screenSize) const;
    void MarkDirty() { m_dirty = true; }

    void Awake() override { Rect(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_dirty = true;
    Vec2 m_laidOutScreen{-1, -1};
    const GameObject* m_laidOutParent = nullptr;
    RenderMode m_mode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    float m_scaleFactor = 1;
};

} // namespace engine
