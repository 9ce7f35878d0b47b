// Setting texts: the rich-text subset, alignment and wrapping, measuring, and world texts shrunk to
// a maximum width, on the shipped font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"

namespace {

using engine::Color;
using engine::FontAtlas;
using engine::TextLayoutResult;
using engine::TextStyle;

// Runs font loading, text layout, measuring, shrinking and UTF-8 decoding against one shared font.
// The suite's set-up loads the default atlas once from the content folder, and every later use of
// FontAtlas::Default() relies on that. Lay sets a string into a box at the origin and returns a
// fresh result, whose quads and size the tests inspect. Tests of load failures build an atlas of
// their own, so the shared one stays loaded for the others.
struct TextLayoutTest : ::testing::Test {
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(FontAtlas::Default().LoadFromContent(std::string(BT_SOURCE_DIR) + "/content", error))
            << error;
    }
    TextLayoutResult Lay(const std::string& text, TextStyle style = {}, engine::Vec2 box = {400, 100}) {
        TextLayoutResult r;
        engine::LayoutText(FontAtlas::Default(), text, style, {0, 0}, box, r);
        return r;
    }
};

TEST_F(TextLayoutTest, AMissingFontFileIsReportedByName) {
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load("/nonexistent/Font.ttf", "/nonexistent/Bold.ttf", error));
    EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos);
    EXPECT_FALSE(atlas.Loaded());
    EXPECT_EQ(atlas.Find(engine::FontFace::Regular, U'A'), nullptr);
}

TEST_F(TextLayoutTest, AnUnreadableFontFileIsReportedByName) {
    const auto dir = std::filesystem::temp_directory_path() / "bt_font_atlas_unreadable";
    std::filesystem::create_directories(dir);
    const std::string empty = (dir / "Empty.ttf").string();
    // Opening and closing the stream leaves a file of zero bytes, so the path exists but holds no
    // font.
    std::ofstream{empty}.close();
    const std::string regular = std::string(BT_SOURCE_DIR) + "/content/fonts/DejaVuSans.ttf";
    // An empty file, and a folder where the bold face should be.
    const std::pair<std::string, std::string> cases[] = {{empty, regular}, {regular, dir.string()}};
    for (const auto& [first, second] : cases) {
        FontAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.Load(first, second, error));
        // Each case pairs the good font with one bad path, so whichever of the two is not the good
        // font must be the one named.
        const std::string& bad = first == regular ? second : first;
        EXPECT_NE(error.find("'" + bad + "'"), std::string::npos) << error;
        // In the second case the regular face is a good file, yet the atlas must not count as
        // loaded with only one usable face.
        EXPECT_FALSE(atlas.Loaded());
    }
    std::filesystem::remove_all(dir);
}

TEST_F(TextLayoutTest, MarkupSetsColourSizeAndWeightAndUnknownTagsShowAsTyped) {
    struct Case {
        const char* text;
        size_t glyphs;
    };
    // Glyphs are counted as quads. A tag that is understood adds none, and neither does a space,
    // so "A <i>B</i>" gives 2. A rejected tag adds one per character: "<foo>" is 5, plus the A
    // makes 6.
    const Case cases[] = {
        {"<color=#FF0000>A</color>B", 2},
        {"<b>AB</b>", 2},
        {"<size=64>A</size>", 1},
        {"<foo>A", 6},
        {"<color=#XYZ>A", 13},
        {"A <i>B</i>", 2},
        {"<color=red>A", 1},
        {"a<b", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lay(c.text).quads.size(), c.glyphs) << c.text;

    auto r = Lay("<color=#FF000080>A</color>B");
    // The last two hex digits are alpha: 80 is 128, so 128/255. After the closing tag, B is back
    // to the style's white.
    EXPECT_EQ(r.quads[0].color, (Color{1, 0, 0, 128.0f / 255}));
    EXPECT_EQ(r.quads[1].color, (Color{1, 1, 1, 1}));

    const auto regular = Lay("A").quads[0], bold = Lay("<b>A</b>").quads[0];
    // Differing texture coordinates show that bold takes its glyph from another place in the atlas
    // instead of reusing the regular one.
    EXPECT_NE(regular.uv0, bold.uv0);
    const auto big = Lay("<size=200%>A</size>").quads[0];
    EXPECT_NEAR(big.p1.x - big.p0.x, 2 * (regular.p1.x - regular.p0.x), 1e-3);
    EXPECT_GT(Lay("<i>A</i>").quads[0].shear, 0);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLinesInTheBox) {
    TextStyle s;
    s.fontSize = 20;
    s.alignment = engine::TextAnchor::UpperLeft;
    auto left = Lay("Hi", s);
    s.alignment = engine::TextAnchor::LowerRight;
    auto right = Lay("Hi", s);
    EXPECT_LT(left.quads[0].p0.x, 5);
    // Y grows upwards and p1 is the upper corner: in a box 100 high, a top line of size 20 reaches
    // above 80 and a bottom line starts below 20.
    EXPECT_GT(left.quads[0].p1.y, 80);
    EXPECT_GT(right.quads[1].p1.x, 390);
    EXPECT_LT(right.quads[1].p0.y, 20);
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesAndNewlinesAlwaysBreak) {
    TextStyle s;
    s.fontSize = 20;
    s.wrap = true;
    auto r = Lay("one two three four", s, {80, 200});
    EXPECT_GT(r.size.y, 3 * 20 - 1e-3); // several lines
    EXPECT_LE(r.size.x, 80);
    auto nl = Lay("a\nb", TextStyle{});
    ASSERT_EQ(nl.quads.size(), 2u);
    // The newline has no quad of its own, and the bottom of the first line lies no lower than the
    // top of the second.
    EXPECT_GT(nl.quads[0].p0.y, nl.quads[1].p1.y - 1e-3);
}

TEST_F(TextLayoutTest, MeasuringGivesTheLaidOutSizeWithoutWrapping) {
    TextStyle style;
    style.fontSize = 40;
    // Wrapping is switched on deliberately: MeasureText takes no box, so it has to ignore the flag
    // and keep "8888" on one line.
    style.wrap = true;
    const engine::Vec2 one = engine::MeasureText(FontAtlas::Default(), "8", style);
    EXPECT_GT(one.x, 10);
    EXPECT_FLOAT_EQ(one.y, 40);
    const engine::Vec2 four = engine::MeasureText(FontAtlas::Default(), "8888", style);
    EXPECT_NEAR(four.x, 4 * one.x, 1e-3) << "one line, however narrow a box would be";
    EXPECT_EQ(engine::MeasureText(FontAtlas(), "8", style), (engine::Vec2{0, 0})) << "no font yet";
}

TEST_F(TextLayoutTest, AWorldTextWiderThanItsMaximumShrinksToIt) {
    engine::TextMesh text;
    text.Style().fontSize = 0.9f;
    text.Style().outlineWidth = 0.05f;
    text.MaxWidth(1.6f);
    struct Case {
        const char* value;
        bool shrinks;
    };
    const Case cases[] = {{"2", false}, {"64", false}, {"1024", true}, {"2048", true}};
    for (const auto& c : cases) {
        text.Text(c.value);
        // MeasureText leaves the outline out, so its width is added on both sides: 2 * 0.05 = 0.1.
        const float natural = engine::MeasureText(FontAtlas::Default(), c.value, text.Style()).x + 0.1f;
        const float fit = text.FitScale(FontAtlas::Default());
        if (c.shrinks) {
            EXPECT_LT(fit, 1) << c.value;
            EXPECT_NEAR(natural * fit, 1.6f, 1e-4) << c.value;
        } else {
            // Exactly 1, because a text narrower than the maximum is never enlarged to fill it.
            EXPECT_EQ(fit, 1) << c.value;
        }
    }
    // The text is still "2048", which shrank a moment ago, so only the removed limit can bring the
    // scale back to 1.
    text.MaxWidth(0);
    EXPECT_EQ(text.FitScale(FontAtlas::Default()), 1) << "no maximum, no shrinking";
}

TEST_F(TextLayoutTest, BrokenUtf8ReadsAsReplacementCharacters) {
    std::vector<char32_t> cps;
    // C3 A9 is a complete two-byte é. FF cannot begin a character, and E2 82 is a three-byte
    // sequence cut short, which gives one replacement for each of its bytes, so three in all.
    engine::DecodeUtf8("a\xC3\xA9\xFF\xE2\x82", cps);
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'\u00E9', 0xFFFD, 0xFFFD, 0xFFFD}));
}

} // namespace
