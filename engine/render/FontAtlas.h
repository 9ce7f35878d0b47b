#pragma once
// The game's glyphs: Comfortaa regular and bold (round, friendly titles and clear numbers)
// baked once with stb_truetype into one coverage bitmap (plus a white block, so
// solid UI quads and text share one texture and one draw call).
// Pure CPU data; the GL renderer uploads the bitmap. Metrics are in baked pixels; a text of size S
// scales them by S / kBakePixelHeight.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class FontFace { Regular = 0, Bold = 1 };

struct Glyph {
    // The quad relative to the pen on the baseline (y up), and its place in the atlas.
    Vec2 p0{0, 0}, p1{0, 0};
    Vec2 uv0{0, 0}, uv1{0, 0};
    float advance = 0;
};

class FontAtlas {
public:
    static constexpr float kBakePixelHeight = 64;
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1024;

    // The atlas the UI and world texts use; empty until loaded.
    static FontAtlas& Default();

    // Bakes both faces from TrueType files. On failure returns false with a message naming the file.
    bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);
    // The two faces from the content folder's fonts/ (Comfortaa-Regular.ttf, Comfortaa-Bold.ttf).
    bool LoadFromContent(const std::string& contentDir, std::string& error);
    bool Loaded() const { return m_loaded; }

    // The glyph of a code point, or of '?' when the face has none; nullptr before loading.
    const Glyph* Find(FontFace face, char32_t codepoint) const;
    float Ascent() const { return m_ascent; }   // baked pixels above the baseline
    float Descent() const { return m_descent; } // baked pixels below it (positive)

    // One coverage byte per texel, row 0 at the bottom (GL's order), kWidth x kHeight.
    const std::vector<std::uint8_t>& Coverage() const { return m_coverage; }
    Vec2 WhiteUv() const { return m_whiteUv; }
    // Bumped on each successful load, so an uploaded copy knows it is stale.
    unsigned Version() const { return m_version; }

private:
    struct Range {
        char32_t first;
        int count;
    };
    static const std::vector<Range>& Ranges();

    std::vector<std::uint8_t> m_coverage;
    std::vector<Glyph> m_glyphs[2];
    std::vector<std::pair<char32_t, int>> m_index; // code point -> slot, sorted
    float m_ascent = 0, m_descent = 0;
    Vec2 m_whiteUv{0, 0};
    bool m_loaded = false;
    unsigned m_version = 0;
};

} // namespace engine
