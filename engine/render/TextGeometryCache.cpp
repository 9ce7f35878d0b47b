/*
 * Keeps the quads of one text and hands them back while every input of the last call still
 * matches; otherwise it lays the text out and builds them afresh.
 */
#include "engine/render/TextGeometryCache.h"

namespace engine {

const UIGeometry& TextGeometryCache::Get(const FontAtlas& font, std::string_view text, const TextStyle& style,
                                         Vec2 boxMin, Vec2 boxSize, float alpha) {
    if (m_valid && m_font == &font && m_fontVersion == font.Version() && m_text == text && m_style == style &&
        m_boxMin == boxMin && m_boxSize == boxSize && m_alpha == alpha)
        return m_quads;
    m_valid = true;
    m_font = &font;
    m_fontVersion = font.Version();
    m_text.assign(text);
    m_style = style;
    m_boxMin = boxMin;
    m_boxSize = boxSize;
    m_alpha = alpha;
    // LayoutText appends quads and leaves the result alone for an empty text, so the old one is
    // emptied first.
    m_layout.quads.clear();
    m_layout.size = {0, 0};
    LayoutText(font, text, style, boxMin, boxSize, m_layout);
    m_quads.clear();
    AppendTextQuads(m_layout, style, alpha, m_quads);
    return m_quads;
}

} // namespace engine
