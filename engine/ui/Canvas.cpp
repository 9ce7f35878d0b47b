/*
 * Registers a canvas with the UI system while it is enabled and lays out its tree. UpdateLayout
 * records the screen size and parent it worked from, and NeedsLayout compares against them and the
 * dirty flag. A root overlay canvas gets its scale first, then its transform, then its box; other
 * canvases just apply their own RectTransform.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform& Canvas::Rect() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const {
    const GameObject* p = gameObject().Parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

bool Canvas::NeedsLayout(Vec2 screenSize) const {
    return m_dirty || screenSize != m_laidOutScreen || gameObject().Parent() != m_laidOutParent;
}

void Canvas::OnEnable() {
    m_dirty = true;
    if (auto* ui = GetWorld().GetSystem<UISystem>())
        ui->Add(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = GetWorld().GetSystem<UISystem>())
        ui->Remove(*this);
}

void Canvas::UpdateLayout(Vec2 screenSize) {
    RectTransform& rt = Rect();
    m_laidOutScreen = screenSize;
    m_laidOutParent = gameObject().Parent();
    if (m_mode == RenderMode::ScreenSpaceOverlay && IsRootCanvas()) {
        if (auto* scaler = gameObject().GetComponent<CanvasScaler>())
            ScaleFactor(scaler->ComputeScaleFactor(screenSize));
        // Read after the scaler has set it. A 1920x1080 screen at scale 2 gives a 960x540 box
        // centred at (960, 540).
        const float s = m_scaleFactor;
        Transform& t = gameObject().transform();
        // World values: a screen canvas ignores the objects it hangs under.
        t.Position({screenSize.x * 0.5f, screenSize.y * 0.5f, 0});
        t.Rotation(Quat{1, 0, 0, 0});
        t.LocalScale({s, s, 1});
        // A root canvas has no parent box, so this only lays out the elements under it.
        rt.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, screenSize / s);
    } else {
        rt.Apply();
    }
    // Must come last: ScaleFactor() above sets the flag again, and NeedsLayout would stay true.
    m_dirty = false;
}

} // namespace engine
