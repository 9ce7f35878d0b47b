#pragma once
// Text in the world (the value on each ball): drawn in its object's XY plane facing -Z, with the
// anchor point at the object's position, in units of `Style().fontSize` world units per line.
//
// A text that faces the camera is drawn in the view's plane at its object's position and scale,
// whatever its object's rotation, so it never turns or goes edge-on; `TowardEye` (in the object's
// units) pulls it along the line of sight, so it sits in front of what it labels and still exactly
// over its centre in a perspective view. A maximum width (in the object's units) shrinks a longer
// text evenly to fit; 0 sets no limit.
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
    bool FaceCamera() const { return m_faceCamera; }
    void FaceCamera(bool face) { m_faceCamera = face; }
    float TowardEye() const { return m_towardEye; }
    void TowardEye(float distance) { m_towardEye = distance > 0 ? distance : 0; }
    float MaxWidth() const { return m_maxWidth; }
    void MaxWidth(float width) { m_maxWidth = width > 0 ? width : 0; }
    // Changes whenever the text changes.
    unsigned Version() const { return m_version; }
    // The glyph quads around the anchor point, in the object's space (cached), at full size.
    const UIGeometry& Geometry(const FontAtlas& font) const {
        return m_cache.Get(font, m_text, m_style, {0, 0}, {0, 0}, 1.0f);
    }
    // The factor the geometry is drawn at: below 1 when the text is wider than the maximum width.
    float FitScale(const FontAtlas& font) const {
        Geometry(font);
        const float width = m_cache.Size().x + 2 * m_style.outlineWidth;
        return m_maxWidth > 0 && width > m_maxWidth ? m_maxWidth / width : 1.0f;
    }

private:
    std::string m_text;
    TextStyle m_style;
    bool m_faceCamera = false;
    float m_towardEye = 0;
    float m_maxWidth = 0;
    unsigned m_version = 0;
    mutable TextGeometryCache m_cache;
};

} // namespace engine
