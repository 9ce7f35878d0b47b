#pragma once
// Sets a text into glyph quads inside a box. With rich text on, a small subset of markup is read:
//   <b>…</b>, <i>…</i>, <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red>…</color>,
//   <size=N> or <size=N%>…</size>
// Tags may nest; a tag that is not one of these (or is malformed) is shown as typed.
#include <string_view>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextStyle.h"
#include "engine/render/UIGeometry.h"

namespace engine {

struct GlyphQuad {
    // Corners in the box's units, y up; a slanted (italic) quad shifts its top edge by `shear`.
    Vec2 p0, p1;
    Vec2 uv0, uv1;
    float shear = 0;
    Color color;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    Vec2 size{0, 0}; // width of the widest line, height of all lines
};

// Lays `text` out in the box [boxMin, boxMin + boxSize] (y up) by `style`. Appends to `out.quads`.
void LayoutText(const FontAtlas& atlas, std::string_view text, const TextStyle& style, Vec2 boxMin,
                Vec2 boxSize, TextLayoutResult& out);

// The size `text` takes when set by `style` on one line per newline (no wrapping): the width of the
// widest line and the height of all lines, in the style's units. Zero before the font is loaded.
Vec2 MeasureText(const FontAtlas& atlas, std::string_view text, const TextStyle& style);

// Turns laid-out glyphs into quads: an outline as eight offset copies under the glyphs.
void AppendTextQuads(const TextLayoutResult& layout, const TextStyle& style, float alpha, UIGeometry& out);

// Decodes UTF-8; malformed bytes read as U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

} // namespace engine
