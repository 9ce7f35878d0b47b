/*
 * Draws a text through its own geometry cache, with the tinted graphic colour replacing the
 * style's in a copy, so the authored style stays untouched.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::BuildGeometry(UIGeometry& out, const FontAtlas& font, float alpha) const {
    const RectTransform* rt = Rect();
    if (!rt || m_text.empty())
        return;
    const engine::Rect r = rt->GetRect();
    TextStyle style = m_style;
    style.color = DrawColor();
    const UIGeometry& quads = m_cache.Get(font, m_text, style, r.Min(), r.Size(), alpha);
    out.insert(out.end(), quads.begin(), quads.end());
}

} // namespace engine
