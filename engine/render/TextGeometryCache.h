#pragma once
// The quads of one text, kept until the text, its style, its box, its alpha or the font change, so
// drawing an unchanged text every frame neither lays it out again nor allocates.
#include <string>
#include <string_view>

#include "engine/render/TextLayout.h"

namespace engine {

class TextGeometryCache {
public:
    const UIGeometry& Get(const FontAtlas& font, std::string_view text, const TextStyle& style, Vec2 boxMin,
                          Vec2 boxSize, float alpha);
    // The laid-out size of the text of the last Get (widest line, all lines).
    Vec2 Size() const { return m_layout.size; }

private:
    bool m_valid = false;
    std::string m_text;
    TextStyle m_style;
    Vec2 m_boxMin{0, 0}, m_boxSize{0, 0};
    float m_alpha = 1;
    const FontAtlas* m_font = nullptr;
    unsigned m_fontVersion = 0;
    TextLayoutResult m_layout;
    UIGeometry m_quads;
};

} // namespace engine
