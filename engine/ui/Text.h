#pragma once
// A UI text set inside its box, plain or with rich-text markup, with a colour and the outline of
// its font material. The colour is the graphic's (`SetColor`), not the style's. Texts take no
// pointer hits unless `RaycastTarget(true)`.
#include <string>

#include "engine/render/TextGeometryCache.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    BT_COMPONENT(Text)
public:
    Text() { RaycastTarget(false); }

    const std::string& GetText() const { return m_text; }
    void SetText(std::string t) { m_text = std::move(t); }
    TextStyle& Style() { return m_style; }
    const TextStyle& Style() const { return m_style; }
    Color OutlineColor() const { return m_style.outlineColor; }
    void OutlineColor(Color c) { m_style.outlineColor = c; }

    void BuildGeometry(UIGeometry& out, const FontAtlas& font, float alpha) const override;

private:
    std::string m_text;
    TextStyle m_style;
    mutable TextGeometryCache m_cache;
};

// Turns laid-out glyphs into quads: an outline as eight offset copies under the glyphs.
void AppendTextQuads(const struct TextLayoutResult& layout, const TextStyle& style, float alpha,
                     UIGeometry& out);

} // namespace engine
