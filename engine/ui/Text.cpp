#include "engine/ui/Text.h"

#include "engine/render/TextLayout.h"

namespace engine {

void AppendTextQuads(const TextLayoutResult& layout, const TextStyle& style, float alpha, UIGeometry& out) {
    auto emit = [&](const GlyphQuad& g, Vec2 offset, Color c) {
        UIQuad q;
        q.p[0] = g.p0 + offset;
        q.p[1] = Vec2{g.p0.x + g.shear, g.p1.y} + offset;
        q.p[2] = Vec2{g.p1.x + g.shear, g.p1.y} + offset;
        q.p[3] = Vec2{g.p1.x, g.p0.y} + offset;
        q.uv[0] = g.uv0;
        q.uv[1] = {g.uv0.x, g.uv1.y};
        q.uv[2] = g.uv1;
        q.uv[3] = {g.uv1.x, g.uv0.y};
        c.a *= alpha;
        q.color = c;
        out.push_back(q);
    };
    if (style.outlineWidth > 0) {
        const float w = style.outlineWidth, d = w * 0.7071f;
        const Vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const auto& g : layout.quads)
            for (const Vec2& o : offsets) {
                Color c = style.outlineColor;
                c.a *= g.color.a;
                emit(g, o, c);
            }
    }
    for (const auto& g : layout.quads)
        emit(g, {0, 0}, g.color);
}

void Text::BuildGeometry(UIGeometry& out, const FontAtlas& font, float alpha) const {
    const RectTransform* rt = Rect();
    if (!rt || m_text.empty())
        return;
    const engine::Rect r = rt->GetRect();
    TextStyle style = m_style;
    style.color = DrawColor();
    TextLayoutResult layout;
    LayoutText(font, m_text, style, r.Min(), r.Size(), layout);
    AppendTextQuads(layout, style, alpha, out);
}

} // namespace engine
