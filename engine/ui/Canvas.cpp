#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

RectTransform& Canvas::Rect() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const {
    const GameObject* p = gameObject().Parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::UpdateLayout(Vec2 screenSize) {
    RectTransform& rt = Rect();
    if (m_mode == RenderMode::ScreenSpaceOverlay && IsRootCanvas()) {
        if (auto* scaler = gameObject().GetComponent<CanvasScaler>())
            ScaleFactor(scaler->ComputeScaleFactor(screenSize));
        const float s = m_scaleFactor;
        Transform& t = gameObject().transform();
        // World values: a screen canvas ignores the objects it hangs under.
        t.Position({screenSize.x * 0.5f, screenSize.y * 0.5f, 0});
        t.Rotation(Quat{1, 0, 0, 0});
        t.LocalScale({s, s, 1});
        // A root canvas has no parent box, so this only lays out the elements under it.
        rt.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, screenSize / s);
        return;
    }
    rt.Apply();
}

} // namespace engine
