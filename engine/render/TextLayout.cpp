/*
 * Turns a UTF-8 string into placed glyph quads, and those into drawable UI quads. LayoutText
 * decodes the bytes to code points, has Parse resolve the markup into one styled Char per visible
 * character, breaks these into lines and places each line by the anchor. MeasureText takes the
 * same path for the size alone, with wrapping off. AppendTextQuads is a separate later step that
 * adds the outline and the overall alpha. Nothing is kept between calls.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace engine {
namespace {

// One visible character with its style already resolved, so that line breaking and placement need
// to know nothing of tags.
struct Char {
    char32_t cp;
    Color color;
    float size;
    bool bold;
    bool italic;
};

// The whole view must be read: "1g" stops after one digit and is refused. "80" gives 128 / 255,
// about 0.5.
bool HexByte(std::string_view s, float& out) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return false;
    out = static_cast<float>(v) / 255.0f;
    return true;
}

// Takes a hex colour or one of the names below, with or without matching quotes. Names match in
// lower case only, and `out` is written only on success.
bool ParseColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8)
            return false;
        Color c{1, 1, 1, 1};
        if (!HexByte(v.substr(0, 2), c.r) || !HexByte(v.substr(2, 2), c.g) || !HexByte(v.substr(4, 2), c.b))
            return false;
        if (v.size() == 8 && !HexByte(v.substr(6, 2), c.a))
            return false;
        out = c;
        return true;
    }
    static const std::pair<std::string_view, Color> kNamed[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& [name, c] : kNamed)
        if (v == name) {
            out = c;
            return true;
        }
    return false;
}

// A percentage is of `base`, for which Parse passes the style's own size, so nested sizes do not
// multiply: with a style size of 32, "50%" gives 16 even inside another size tag.
bool ParseSize(std::string_view v, float base, float& out) {
    const bool percent = !v.empty() && v.back() == '%';
    if (percent)
        v.remove_suffix(1);
    float f = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), f);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || f <= 0)
        return false;
    out = percent ? base * f / 100.0f : f;
    return true;
}

// Reads markup into styled characters.
void Parse(const std::vector<char32_t>& cps, const TextStyle& style, std::vector<Char>& out) {
    // The style's own colour and size sit at the bottom of the stacks and are never popped, so
    // `back()` stays valid however many closing tags come.
    std::vector<Color> colors{style.color};
    std::vector<float> sizes{style.fontSize};
    int bold = style.bold ? 1 : 0, italic = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (style.richText && cps[i] == U'<') {
            size_t j = i + 1;
            // The closing '>' must come within 64 characters of the '<'. Another '<' ends the
            // search too, so in "<<b>" the first is shown as typed and the second opens the tag.
            while (j < cps.size() && cps[j] != U'>' && cps[j] != U'<' && j - i < 64)
                ++j;
            if (j < cps.size() && cps[j] == U'>') {
                std::string tag;
                bool ascii = true;
                for (size_t k = i + 1; k < j; ++k) {
                    // The mask below can turn a non-ASCII character into a tag letter; this flag
                    // keeps such text from being taken for a tag.
                    ascii = ascii && cps[k] < 128;
                    tag.push_back(static_cast<char>(cps[k] & 0x7F));
                }
                bool known = ascii;
                if (!ascii) {
                } else if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    // A style that is bold by itself stays bold, as its count does not fall below
                    // 1.
                    bold = std::max(style.bold ? 1 : 0, bold - 1);
                } else if (tag == "i") {
                    ++italic;
                } else if (tag == "/i") {
                    italic = std::max(0, italic - 1);
                } else if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    known = ParseColor(std::string_view(tag).substr(6), c);
                    if (known)
                        colors.push_back(c);
                } else if (tag == "/color") {
                    if (colors.size() > 1)
                        colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    float s = 0;
                    known = ParseSize(std::string_view(tag).substr(5), style.fontSize, s);
                    if (known)
                        sizes.push_back(s);
                } else if (tag == "/size") {
                    if (sizes.size() > 1)
                        sizes.pop_back();
                } else {
                    known = false;
                }
                // A known tag is skipped whole, even a closing tag with nothing open. Anything
                // else falls through: its '<' is put out and the rest follows as plain characters.
                if (known) {
                    i = j;
                    continue;
                }
            }
        }
        out.push_back({cps[i], colors.back(), sizes.back(), bold > 0, italic > 0});
    }
}

struct Line {
    size_t begin, end; // characters [begin, end)
    float width = 0;
    float height = 0;
};

// A character without a glyph has no width here, in step with the placement loop in LayoutText,
// which skips it.
float Advance(const FontAtlas& atlas, const Char& c) {
    const Glyph* g = atlas.Find(c.bold ? FontFace::Bold : FontFace::Regular, c.cp);
    return g ? g->advance * c.size / FontAtlas::kBakePixelHeight : 0;
}

} // namespace

void DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // `n` is the number of continuation bytes the lead byte announces; -1 marks a byte that
        // cannot lead.
        int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + static_cast<size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for n = 1, 2 or 3. The bytes C3
        // A9 start as 3 and end as (3 << 6) | 0x29 = 0xE9.
        char32_t cp = n == 0 ? b : b & (0x3F >> n);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            if (i + static_cast<size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is given up, so a valid character right after a broken sequence is
        // still read.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(n) + 1;
    }
}

void LayoutText(const FontAtlas& atlas, std::string_view text, const TextStyle& style, Vec2 boxMin,
                Vec2 boxSize, TextLayoutResult& out) {
    // `out` is left as it was, so callers pass a fresh or emptied result.
    if (!atlas.Loaded() || text.empty())
        return;
    std::vector<char32_t> cps;
    DecodeUtf8(text, cps);
    std::vector<Char> chars;
    Parse(cps, style, chars);

    // Break into lines at newlines, and at spaces when wrapping would overflow the box.
    std::vector<Line> lines;
    const size_t n = chars.size();
    for (size_t i = 0;;) {
        // The height starts at the style's size: an empty line keeps its height and smaller inline
        // sizes do not shrink a line, while a larger one raises it below.
        Line line{i, i, 0, style.fontSize};
        float width = 0, widthAtSpace = 0;
        size_t lastSpace = SIZE_MAX, next = 0, k = i;
        bool broke = false;
        for (; k < n && chars[k].cp != U'\n'; ++k) {
            const float adv = Advance(atlas, chars[k]);
            // `k > i` gives each line at least one character, even one wider than the box, so the
            // loop moves on. With characters 10 wide and a box of 50, "ab cdef" overflows at 'e':
            // the line ends before the space with width 20, and the next starts at 'c'.
            if (style.wrap && boxSize.x > 0 && width + adv > boxSize.x && k > i) {
                // Break at the last space (which is dropped), or inside a word longer than the box.
                broke = true;
                line.end = lastSpace != SIZE_MAX ? lastSpace : k;
                line.width = lastSpace != SIZE_MAX ? widthAtSpace : width;
                next = lastSpace != SIZE_MAX ? lastSpace + 1 : k;
                break;
            }
            if (chars[k].cp == U' ') {
                lastSpace = k;
                widthAtSpace = width;
            }
            width += adv;
        }
        // The scan stopped at a newline or at the end. A newline as the last character leads to
        // one more pass with i == n, which adds an empty last line.
        if (!broke) {
            line.end = k;
            line.width = width;
            next = k + 1;
        }
        for (size_t c = line.begin; c < line.end; ++c)
            line.height = std::max(line.height, chars[c].size);
        line.height *= style.lineSpacing;
        lines.push_back(line);
        if (!broke && k >= n)
            break;
        i = next;
    }

    float total = 0, widest = 0;
    for (const auto& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    out.size = {widest, total};
    // Relies on TextAnchor listing left, centre, right for each row from the top: MiddleRight is
    // 5, so column 2 and row 1.
    const int a = static_cast<int>(style.alignment);
    const int column = a % 3, row = a / 3; // 0 left/upper, 1 centre/middle, 2 right/lower
    // The upper edge of the first line, with y growing upward. In the middle row, 40 units of text
    // in a box 100 high run from 70 down to 30.
    float top = boxMin.y + boxSize.y;
    if (row == 1)
        top = boxMin.y + (boxSize.y + total) * 0.5f;
    else if (row == 2)
        top = boxMin.y + total;
    const float ascentShare = atlas.Ascent() / (atlas.Ascent() + atlas.Descent());

    for (const auto& l : lines) {
        float x = boxMin.x;
        if (column == 1)
            x = boxMin.x + (boxSize.x - l.width) * 0.5f;
        else if (column == 2)
            x = boxMin.x + boxSize.x - l.width;
        // Dividing by the spacing gives back the line's unspaced height, so extra spacing falls
        // below the text: size 32 at spacing 1.5 leaves 16 units under it.
        const float baseline = top - l.height / style.lineSpacing * ascentShare;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Char& c = chars[k];
            const Glyph* g = atlas.Find(c.bold ? FontFace::Bold : FontFace::Regular, c.cp);
            if (!g)
                continue;
            const float s = c.size / FontAtlas::kBakePixelHeight;
            // A glyph with no width makes no quad and only moves the pen.
            if (g->p1.x > g->p0.x) {
                GlyphQuad q;
                q.p0 = {x + g->p0.x * s, baseline + g->p0.y * s};
                q.p1 = {x + g->p1.x * s, baseline + g->p1.y * s};
                q.uv0 = g->uv0;
                q.uv1 = g->uv1;
                q.shear = c.italic ? (q.p1.y - q.p0.y) * 0.2f : 0;
                q.color = c.color;
                out.quads.push_back(q);
            }
            x += g->advance * s;
        }
        top -= l.height;
    }
}

Vec2 MeasureText(const FontAtlas& atlas, std::string_view text, const TextStyle& style) {
    TextStyle oneLine = style;
    // Without wrapping the size depends on neither the box nor the alignment, so an empty box will
    // do.
    oneLine.wrap = false;
    TextLayoutResult layout;
    LayoutText(atlas, text, oneLine, {0, 0}, {0, 0}, layout);
    return layout.size;
}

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
    // All outline copies go in before the first glyph, so one letter's rim does not cover its
    // neighbour. The factor 0.7071 puts the diagonal copies at the same distance as the straight
    // ones.
    if (style.outlineWidth > 0) {
        const float w = style.outlineWidth, d = w * 0.7071f;
        const Vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const auto& g : layout.quads)
            for (const Vec2& o : offsets) {
                Color c = style.outlineColor;
                // A character faded by its colour tag fades its outline with it; `emit` then
                // applies the overall alpha.
                c.a *= g.color.a;
                emit(g, o, c);
            }
    }
    for (const auto& g : layout.quads)
        emit(g, {0, 0}, g.color);
}

} // namespace engine
