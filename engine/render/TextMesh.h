#pragma once
// Text in the world (the value on each ball): drawn in its object's XY plane facing -Z, with the
// anchor point at the object's position, in units of `Style().fontSize` world units per line.
#include <string>

#include "engine/render/TextGeometryCache.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Component.h"

namespace engine {

class TextMesh : public Component {
    BT_COMPONENT(TextMesh)
public:
    TextMesh() { m_style.fontSize = 0.5f; }

    const std::string& Text() const { return m_text; }
    void Text(std::string text) {
        if (text != m_text) {
            m_text = std::move(text);
            ++m_version;
        }
    }
    Color TextColor() const { return m_style.color; }
    void TextColor(Color c) { m_style.color = c; }
    TextStyle& Style() { return m_style; }
    const TextStyle& Style() const { return m_style; }
    // Changes whenever the text changes.
    unsigned Version() const { return m_version; }
    // The glyph quads around the anchor point, in the object's space (cached).
    const UIGeometry& Geometry(const FontAtlas& font) const {
        return m_cache.Get(font, m_text, m_style, {0, 0}, {0, 0}, 1.0f);
    }

private:
    std::string m_text;
    TextStyle m_style;
    unsigned m_version = 0;
    mutable TextGeometryCache m_cache;
};

} // namespace engine
