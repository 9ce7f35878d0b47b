#pragma once
// A visible UI element: a colour, and whether it takes pointer hits. The base of images and texts.
// An element is hit anywhere inside its box when `RaycastTarget` is set, even when fully
// transparent (that is how a full-screen input surface works).
#include "engine/core/Math.h"
#include "engine/render/UIGeometry.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class FontAtlas;

class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    // A second colour multiplied in when drawing, owned by a control's state (normal, disabled),
    // so the control never overwrites the authored colour.
    Color TintColor() const { return m_tint; }
    void TintColor(Color c) { m_tint = c; }
    Color DrawColor() const {
        return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a};
    }
    bool RaycastTarget() const { return m_raycastTarget; }
    void RaycastTarget(bool r) { m_raycastTarget = r; }

    RectTransform* Rect() const;
    Canvas* GetCanvas() const;

    // Appends this element's quads in its own space, with `alpha` (canvas groups) applied.
    virtual void BuildGeometry(UIGeometry& out, const FontAtlas& font, float alpha) const = 0;

private:
    Color m_color{1, 1, 1, 1};
    Color m_tint{1, 1, 1, 1};
    bool m_raycastTarget = true;
};

} // namespace engine
