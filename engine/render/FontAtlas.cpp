/*
 * Turns two TrueType files into one coverage bitmap with a glyph table per face, then answers
 * look-ups by code point. Load reads both files, packs their glyphs into a local bitmap, and only
 * then fills the members, so a failed load leaves an earlier atlas as it was. Ranges fixes the
 * slot order shared by the packed data, m_index and both glyph tables. Find returns nothing until
 * a load has succeeded, and its pointers lead into tables that a later load rewrites.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace engine {
namespace {

bool ReadFile(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font file '" + path + "'";
        return false;
    }
    // One read of the whole file: a character at a time costs milliseconds at start-up.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    out.resize(sizeError ? 0 : static_cast<size_t>(size));
    if (sizeError ||
        !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
        error = "cannot read font file '" + path + "'";
        return false;
    }
    // Reading zero bytes succeeds, so an empty file gets this far; the font parser would then look
    // at header bytes that are not there.
    if (out.empty()) {
        error = "font file '" + path + "' is empty";
        return false;
    }
    return true;
}

} // namespace

FontAtlas& FontAtlas::Default() {
    static FontAtlas atlas;
    return atlas;
}

// The ranges must stay ascending and must not overlap: Load numbers the slots in this order, and
// Find does a binary search on the result.
const std::vector<FontAtlas::Range>& FontAtlas::Ranges() {
    // Printable ASCII and Latin-1, typographic dashes and quotes, bullet, ellipsis, euro sign.
    static const std::vector<Range> ranges{{32, 95},    {160, 96},   {0x2013, 2}, {0x2018, 6},
                                           {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}};
    return ranges;
}

bool FontAtlas::LoadFromContent(const std::string& contentDir, std::string& error) {
    return Load(contentDir + "/fonts/Comfortaa-Regular.ttf", contentDir + "/fonts/Comfortaa-Bold.ttf", error);
}

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
    std::vector<unsigned char> files[2];
    const std::string* paths[2] = {&regularPath, &boldPath};
    for (int f = 0; f < 2; ++f) {
        if (!ReadFile(*paths[f], files[f], error))
            return false;
        if (stbtt_GetFontOffsetForIndex(files[f].data(), 0) < 0) {
            error = "font file '" + *paths[f] + "' is not a TrueType font";
            return false;
        }
    }
    // info keeps pointing into files[0], so that buffer must live until the vertical metrics are
    // read at the end.
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, files[0].data(), stbtt_GetFontOffsetForIndex(files[0].data(), 0))) {
        error = "font file '" + regularPath + "' is not a TrueType font";
        return false;
    }

    // The glyphs take the top rows; a white 4 x 4 block sits in the bottom-left corner.
    constexpr int kWhite = 4;
    constexpr int packHeight = kHeight - kWhite;
    std::vector<std::uint8_t> bitmap(static_cast<size_t>(kWidth) * kHeight, 0);
    const auto& ranges = Ranges();
    int total = 0;
    for (const auto& r : ranges)
        total += r.count;
    std::vector<stbtt_packedchar> packed[2];
    stbtt_pack_context pc;
    // Packing sees only the top 1020 of the 1024 rows, which keeps the white block's rows free.
    // The 2 texels of padding stop filtering from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, bitmap.data(), kWidth, packHeight, kWidth, 2, nullptr)) {
        error = "font atlas: out of memory";
        return false;
    }
    stbtt_PackSetSkipMissingCodepoints(&pc, 1);
    for (int f = 0; f < 2; ++f) {
        // Sized before the ranges take pointers into it; growing it later would leave them
        // dangling.
        packed[f].resize(static_cast<size_t>(total));
        std::vector<stbtt_pack_range> pr;
        int at = 0;
        for (const auto& r : ranges) {
            stbtt_pack_range p{};
            p.font_size = kBakePixelHeight;
            p.first_unicode_codepoint_in_range = static_cast<int>(r.first);
            p.num_chars = r.count;
            p.chardata_for_range = packed[f].data() + at;
            pr.push_back(p);
            at += r.count;
        }
        // Both faces go through the same pack context, so bold glyphs land in the space regular
        // ones left.
        if (!stbtt_PackFontRanges(&pc, files[f].data(), 0, pr.data(), static_cast<int>(pr.size()))) {
            stbtt_PackEnd(&pc);
            error = "font file '" + *paths[f] + "': the glyphs do not fit the atlas";
            return false;
        }
    }
    stbtt_PackEnd(&pc);

    // Flip to bottom-up rows, so v = 0 is the bottom like every other texture.
    m_coverage.assign(bitmap.size(), 0);
    // Top-down row 0 goes to row 1023 and row 1019 to row 4, leaving rows 0 to 3 for the white
    // block.
    for (int y = 0; y < packHeight; ++y)
        std::copy_n(bitmap.begin() + static_cast<std::ptrdiff_t>(y) * kWidth, kWidth,
                    m_coverage.begin() + static_cast<std::ptrdiff_t>(kHeight - 1 - y) * kWidth);
    for (int y = 0; y < kWhite; ++y)
        std::fill_n(m_coverage.begin() + static_cast<std::ptrdiff_t>(y) * kWidth, kWhite, 255);
    // The middle of the 4 x 4 block, so linear filtering blends white texels only.
    m_whiteUv = {2.0f / kWidth, 2.0f / kHeight};

    m_index.clear();
    int slot = 0;
    // Slots run on across ranges: 'A' (65) gets 65 - 32 = 33, code point 160 gets 95 and 0x2013
    // gets 95 + 96 = 191.
    for (const auto& r : ranges)
        for (int i = 0; i < r.count; ++i)
            m_index.emplace_back(r.first + static_cast<char32_t>(i), slot++);
    for (int f = 0; f < 2; ++f) {
        m_glyphs[f].assign(static_cast<size_t>(total), Glyph{});
        for (int i = 0; i < total; ++i) {
            const stbtt_packedchar& c = packed[f][static_cast<size_t>(i)];
            Glyph& g = m_glyphs[f][static_cast<size_t>(i)];
            // stb measures y downwards from the baseline, so the signs flip and top and bottom
            // swap: yoff -45 and yoff2 0 give p0.y = 0 and p1.y = 45.
            g.p0 = {c.xoff, -c.yoff2};
            g.p1 = {c.xoff2, -c.yoff};
            // Atlas rows were flipped: a texel row y (top-down) is now kHeight - 1 - y.
            g.uv0 = {static_cast<float>(c.x0) / kWidth, static_cast<float>(kHeight - c.y1) / kHeight};
            // These are texel edges, hence kHeight - y without the 1: y0 = 10 and y1 = 55 give v
            // from 969/1024 to 1014/1024.
            g.uv1 = {static_cast<float>(c.x1) / kWidth, static_cast<float>(kHeight - c.y0) / kHeight};
            g.advance = c.xadvance;
        }
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixelHeight);
    m_ascent = static_cast<float>(ascent) * scale;
    // The font stores descent as a negative number below the baseline. Both metrics come from the
    // regular face and serve bold too.
    m_descent = static_cast<float>(-descent) * scale;
    m_loaded = true;
    ++m_version;
    return true;
}

const Glyph* FontAtlas::Find(FontFace face, char32_t codepoint) const {
    if (!m_loaded)
        return nullptr;
    auto it = std::lower_bound(m_index.begin(), m_index.end(), codepoint,
                               [](const auto& e, char32_t cp) { return e.first < cp; });
    if (it == m_index.end() || it->first != codepoint) {
        // Ends the recursion: without this test, a '?' absent from the index would look itself up
        // for ever.
        if (codepoint == U'?')
            return nullptr;
        return Find(face, U'?');
    }
    return &m_glyphs[static_cast<int>(face)][static_cast<size_t>(it->second)];
}

} // namespace engine
