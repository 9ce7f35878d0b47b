// Renders known scenes offscreen (SDL's offscreen driver: EGL on Mesa, no display) and reads the
// pixels back. No GL context is a failure, not a skip: CI installs Mesa so this must run there.
#include <gtest/gtest.h>

#include <cstdlib>

#include <stb_image.h>

#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/View.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasQuads.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/support/AllocCounter.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Every pixel number in the tests follows from this size. Together with the view set in SetUp,
// world (x, y) lands at pixel (100 + 20x, 100 + 20y), so a change here moves them all.
constexpr int kW = 200, kH = 200;
const Color kBackground{0.1f, 0.2f, 0.3f, 1};

struct Rgba {
    int r, g, b, a;
};

// Each case runs on desktop GL 3.3 core and on GLES 3.0 (the phones' API), same shaders.
struct RenderTest : ::testing::TestWithParam<bool> {
    // Members are destroyed in reverse order, so the world and its components go before the window
    // and its renderer. The scene reference points into the world and has to be declared after it.
    std::unique_ptr<engine::GlWindow> window;
    engine::World world;
    engine::Scene& scene = world.GetScene();
    // Four bytes per pixel, top row first. It stays empty until a frame has been read back, so At
    // may be called only after that.
    std::vector<std::uint8_t> pixels;
    engine::View view;

    // Runs once, before the first case. The driver variable has to be set before SDL starts its
    // video, and the last argument replaces a value already in the environment. The font atlas
    // loaded here is one shared object that the text tests lay out and draw from.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(
            engine::FontAtlas::Default().LoadFromContent(std::string(BT_SOURCE_DIR) + "/content", error))
            << error;
    }

    void SetUp() override {
        engine::WindowConfig config;
        config.width = kW;
        config.height = kH;
        config.hidden = true;
        config.msaaSamples = 0;
        config.gles = GetParam();
        std::string error;
        window = engine::GlWindow::Open(config, error);
        ASSERT_TRUE(window) << "no OpenGL 3.3 context offscreen (is Mesa's libgl1-mesa-dri installed?): "
                            << error;
        // The target has the same size that ReadPixels is asked for later, and that At assumes
        // when it works out an index.
        window->Renderer().UseOffscreenTarget(kW, kH);
        window->Renderer().AddLayer(std::make_unique<engine::CanvasQuads>());
        // 20 pixels per world unit, the origin in the middle of the picture.
        view.position = {0, 0, -10};
        view.orthographic = true;
        // Half the visible height in world units: 200 pixels / (2 * 5) units gives the 20 pixels
        // per unit.
        view.orthographicSize = 5;
        view.background = kBackground;
    }

    // Steps the world one frame before drawing, so a test that calls this twice also moves game
    // time on twice. The pixels of the previous call are overwritten; a test that compares two
    // frames must copy the first.
    void Render() {
        world.Frame();
        window->Renderer().Render(scene, view, kW, kH);
        window->Renderer().ReadPixels(kW, kH, pixels);
    }
    // (x, y) in screen pixels, origin bottom-left.
    Rgba At(int x, int y) const {
        // Rows are stored from the top while y counts from the bottom, hence the flip: At(0, 0)
        // reads row 199, byte 199 * 200 * 4 = 159200. Both x and y must lie in 0..199.
        const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // Compares red, green and blue but not alpha. A channel is scaled and rounded first: 0.2
    // becomes 51, so with the default tolerance 49 to 53 pass.
    static bool Near(Rgba p, Color c, int tolerance = 2) {
        return std::abs(p.r - int(c.r * 255 + 0.5f)) <= tolerance &&
               std::abs(p.g - int(c.g * 255 + 0.5f)) <= tolerance &&
               std::abs(p.b - int(c.b * 255 + 0.5f)) <= tolerance;
    }
    // Adds a sphere whose scale is its diameter, with a material of its own. The mesh is static,
    // so all balls share one, which the draw call test depends on; it also outlives each test's
    // window and is drawn again by the next one.
    engine::MeshRenderer* Ball(Vec3 at, Color c, float diameter = 2, bool lit = true) {
        static const auto sphere = engine::Mesh::Sphere(32, 24);
        auto& go = scene.CreateGameObject("Ball");
        go.transform().Position(at);
        go.transform().LocalScale(Vec3(diameter));
        auto mat = std::make_shared<engine::Material>("Ball", c);
        mat->Lit(lit);
        return go.AddComponent<engine::MeshRenderer>(sphere, mat);
    }
};

TEST_P(RenderTest, ABallShowsItsColourWhereItIsAndTheBackgroundElsewhere) {
    const Color red{0.9f, 0.1f, 0.1f, 1};
    Ball({-2, 0, 0}, red, 2, false);     // centre at pixel (60, 100), radius 20 pixels
    Ball({2, 2, 0}, {0.2f, 0.4f, 1, 1}); // lit: shaded, but its hue stays
    Render();
    EXPECT_TRUE(Near(At(60, 100), red));
    EXPECT_TRUE(Near(At(60, 115), red));         // inside the rim
    EXPECT_TRUE(Near(At(60, 125), kBackground)); // past it
    EXPECT_TRUE(Near(At(5, 5), kBackground));
    // Between the two balls: the left one ends at x = 80 and the right one begins at x = 120.
    EXPECT_TRUE(Near(At(100, 100), kBackground));
    // Shading changes the brightness, so no exact colour can be expected. The order of the
    // channels, blue over green over red as in the material, has to survive it.
    const Rgba lit = At(140, 140);
    EXPECT_GT(lit.b, lit.g);
    EXPECT_GT(lit.g, lit.r);
    EXPECT_GT(lit.b, 150);
}

TEST_P(RenderTest, AnOwnMaterialInstanceRecoloursOnlyThatBall) {
    auto* a = Ball({-2, 0, 0}, {1, 1, 1, 1}, 2, false);
    auto* b = Ball({2, 0, 0}, {1, 1, 1, 1}, 2, false);
    // Ball gives each object a separate material. Both must hold the same one here, or recolouring
    // the first could not affect the second and the test would prove nothing.
    b->SharedMaterial(a->SharedMaterial());
    // Gives the first ball its own copy to change; writing to the shared material instead would
    // turn both green.
    a->InstanceMaterial().BaseColor({0, 1, 0, 1});
    Render();
    EXPECT_TRUE(Near(At(60, 100), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(140, 100), {1, 1, 1, 1}));
}

TEST_P(RenderTest, ATransparentMaterialBlendsWithWhatIsBehind) {
    // The view sits at z = -10 and looks along +z, so z = 5 is behind the glass ball at z = 0.
    Ball({0, 0, 5}, {1, 0, 0, 1}, 4, false);
    auto* glass = Ball({0, 0, 0}, {0, 0, 1, 0.5f}, 2, false);
    glass->SharedMaterial()->Transparent(true);
    Render();
    const Rgba p = At(100, 100);
    // Half of the blue over half of the red: 255 * 0.5 = 127.5 for each of the two channels.
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 128, 3);
}

TEST_P(RenderTest, ManyBallsOfOneMeshAreOneDrawCall) {
    // Centres run from x = -4.5 to 4.35, inside the view's 5 units to each side. The materials and
    // colours all differ, so a single draw call shows that colour does not split a batch.
    for (int i = 0; i < 60; ++i)
        Ball({-4.5f + 0.15f * float(i), 0, 0}, {float(i) / 60, 0.5f, 0.5f, 1}, 0.3f);
    Render();
    EXPECT_EQ(window->Renderer().Stats().drawCalls, 1);
    // Triangles are counted per ball although the mesh is drawn in one call. The arguments of
    // Sphere must match those in Ball for the totals to agree.
    EXPECT_EQ(window->Renderer().Stats().triangles,
              60 * static_cast<long long>(engine::Mesh::Sphere(32, 24)->TriangleCount()));
}

// The set-ups of a frame: the opaque pass, the world quads and the screen quads, one more for the
// transparent pass when something is transparent, one more per texture change between quad runs.
TEST_P(RenderTest, StateChangesCountThePassesSetUpForTheFrame) {
    Ball({0, 0, 5}, {1, 0, 0, 1}, 1, false);
    Render();
    EXPECT_EQ(window->Renderer().Stats().stateChanges, 3);
    Ball({0, 0, 0}, {0, 0, 1, 0.5f}, 1, false)->SharedMaterial()->Transparent(true);
    Render();
    // The count starts again with each frame: the second one gives 4, not 3 + 4.
    EXPECT_EQ(window->Renderer().Stats().stateChanges, 4);
}

TEST_P(RenderTest, AnOutlineRimsTheObjectInItsColour) {
    auto& go = scene.CreateGameObject("Platform");
    // At 20 pixels per unit the box covers x 60..140 and y 80..120, and its outline reaches 5
    // pixels further, to x = 145. The probes at 142 and 150 lie on either side of that limit.
    go.transform().LocalScale({4, 2, 1});
    auto mat = std::make_shared<engine::Material>("Platform", Color{0.5f, 0.5f, 0.5f, 1});
    mat->Lit(false);
    go.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), mat);
    auto* outline = go.AddComponent<engine::Outline>();
    outline->OutlineColor({1, 1, 0, 1});
    outline->OutlineWidth(0.25f); // 5 pixels
    Render();
    EXPECT_TRUE(Near(At(100, 100), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(At(142, 100), {1, 1, 0, 1})); // just right of the box's edge at x = 140
    EXPECT_TRUE(Near(At(150, 100), kBackground));
    // The component stays on the object; disabling it must be enough for the rim to be gone in the
    // next frame.
    outline->Enabled(false);
    Render();
    EXPECT_TRUE(Near(At(142, 100), kBackground));
}

TEST_P(RenderTest, AUITextGlyphCoversWhatTheFontSays) {
    auto& canvasGo = scene.CreateGameObject("Canvas");
    canvasGo.AddComponent<engine::RectTransform>();
    canvasGo.AddComponent<engine::Canvas>();
    auto& label = scene.CreateGameObject("Label", &canvasGo);
    label.AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label.AddComponent<engine::Text>();
    text->SetText("H");
    text->Style().fontSize = 150;
    text->SetColor({0, 1, 0, 1});
    // The canvas is sized by the input system's screen; without one it is given the size here.
    canvasGo.GetComponent<engine::Canvas>()->UpdateLayout({kW, kH});
    window->Renderer().Render(scene, view, kW, kH);
    window->Renderer().ReadPixels(kW, kH, pixels);

    // Where the glyph's quad is, and how much of it the font's own bitmap covers.
    engine::TextLayoutResult layout;
    // Lays the same string out with the same style in a box as large as the canvas and starting at
    // (0, 0), so the quad's corners are screen pixels and can be compared with At directly.
    engine::LayoutText(engine::FontAtlas::Default(), "H", text->Style(), {0, 0}, {kW, kH}, layout);
    ASSERT_EQ(layout.quads.size(), 1u);
    const auto& q = layout.quads[0];
    const auto& atlas = engine::FontAtlas::Default();
    // The uv corners are fractions of the atlas; multiplied by its size they become the texel
    // ranges to walk.
    const int u0 = int(q.uv0.x * engine::FontAtlas::kWidth), u1 = int(q.uv1.x * engine::FontAtlas::kWidth);
    const int v0 = int(q.uv0.y * engine::FontAtlas::kHeight), v1 = int(q.uv1.y * engine::FontAtlas::kHeight);
    // Counts the texels at least half covered. The result is used as a share of the quad, not as a
    // number, because the glyph is drawn at another scale than it has in the atlas.
    int covered = 0, texels = 0;
    for (int v = v0; v < v1; ++v)
        for (int u = u0; u < u1; ++u, ++texels)
            covered += atlas.Coverage()[size_t(v) * engine::FontAtlas::kWidth + size_t(u)] >= 128;
    const double expected = double(covered) / texels;

    int green = 0, inside = 0, strayGreen = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba p = At(x, y);
            // The background's green is 51, well below 128, and the text's is 255. The limit on
            // red keeps white or yellow from counting as text.
            const bool isGreen = p.g >= 128 && p.r < 64;
            // Sorts pixels three ways: inside the quad, stray when more than two pixels outside
            // it, and a narrow border between them that counts for neither, since soft edges may
            // spill there.
            if (x >= int(q.p0.x) && x < int(q.p1.x) && y >= int(q.p0.y) && y < int(q.p1.y)) {
                ++inside;
                green += isGreen;
            } else if (x < int(q.p0.x) - 2 || x > int(q.p1.x) + 2 || y < int(q.p0.y) - 2 ||
                       y > int(q.p1.y) + 2) {
                strayGreen += isGreen;
            }
        }
    // These two checks keep the comparison from passing on nothing: a tiny quad would make the
    // share meaningless, and an expected share near zero would match a blank picture.
    ASSERT_GT(inside, 1000);
    EXPECT_GT(expected, 0.2);
    EXPECT_NEAR(double(green) / inside, expected, 0.05);
    EXPECT_EQ(strayGreen, 0);
    // The crossbar of the H runs through the middle of the quad.
    EXPECT_TRUE(Near(At(int((q.p0.x + q.p1.x) / 2), int((q.p0.y + q.p1.y) / 2)), {0, 1, 0, 1}, 8));
}

TEST_P(RenderTest, AScreenshotFileHoldsTheFramePixels) {
    Ball({0, 0, 0}, {1, 0.5f, 0, 1}, 4, false);
    Render();
    const std::string path = std::string(BT_BINARY_DIR) + "/render_test_shot.png";
    std::string error;
    // This is the alpha of the top left pixel, the same one the corner check reads from the file,
    // where it has to be 255 again.
    pixels[3] = 100; // the alpha blending leaves in the framebuffer
    ASSERT_TRUE(engine::WritePng(path, kW, kH, pixels, error)) << error;
    int w = 0, h = 0, n = 0;
    // The flip setting is global to stb_image, so it is set here rather than assumed. With 0 the
    // first row loaded is the top one, the same order as in pixels.
    stbi_set_flip_vertically_on_load(0);
    // The last argument asks for four channels whatever the file holds, which the offsets below
    // rely on.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(png);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    const size_t centre = (size_t(kH / 2) * kW + kW / 2) * 4, corner = 0;
    EXPECT_EQ(png[centre], 255);
    EXPECT_NEAR(png[centre + 1], 128, 1);
    EXPECT_NEAR(png[corner + 2], int(kBackground.b * 255 + 0.5f), 1);
    EXPECT_EQ(png[corner + 3], 255) << "a screenshot is opaque, as the screen shows it";
    stbi_image_free(png);
    // A folder that does not exist makes the write fail; the error has to name the path.
    EXPECT_FALSE(engine::WritePng("/nonexistent-dir/shot.png", kW, kH, pixels, error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

TEST_P(RenderTest, WorldCanvasesAndSpritesDrawInTheScene) {
    // A world canvas of 2 x 1 units at (-2, 0): pixels 40..80 by 90..110.
    auto& canvasGo = scene.CreateGameObject("Earn");
    canvasGo.transform().Position({-2, 0, 0});
    auto* rect = canvasGo.AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    rect->SizeDelta({2, 1});
    auto& panel = scene.CreateGameObject("Panel", &canvasGo);
    // Spans the whole parent, from its corner (0, 0) to (1, 1), so the panel shows the exact
    // extent of the canvas.
    panel.AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel.AddComponent<engine::Image>()->SetColor({1, 0, 1, 1});
    // A plain sprite of 1 x 1 unit at (2, 2): pixels 130..150 by 130..150.
    auto& sprite = scene.CreateGameObject("Coin");
    sprite.transform().Position({2, 2, 0});
    sprite.AddComponent<engine::SpriteRenderer>()->SpriteColor({1, 1, 0, 1});
    // The screen size passed in must not resize a world canvas: it keeps its 2 x 1 units, and
    // pixel 85, just past its right edge at 80, stays background.
    canvas->UpdateLayout({kW, kH});
    Render();
    EXPECT_TRUE(Near(At(60, 100), {1, 0, 1, 1}));
    EXPECT_TRUE(Near(At(85, 100), kBackground));
    EXPECT_TRUE(Near(At(140, 140), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(At(155, 140), kBackground));
}

TEST_P(RenderTest, AColumnFitDrawsTheSceneAndTheCanvasInsideItAndTheBackgroundBeside) {
    // A 100 x 200 column in the middle of the 200 x 200 target: the view is half as wide (2.5
    // units each side) and still 20 pixels per unit.
    const engine::ScreenFit fit{50, 0, 100, 200};
    const Color red{0.9f, 0.1f, 0.1f, 1};
    Ball({0, 0, 0}, red, 2, false);  // target pixels 80..120
    // Its centre would be at target pixel 160 and its disc at 140..180, so without clipping the
    // probe at 165 would be red.
    Ball({3, 0, 0}, red, 2, false);  // beyond the column's right edge
    // Spans target pixels 40..80. The probes at 45 and 55 fall on either side of the cut.
    Ball({-2, 0, 0}, red, 2, false); // cut by the column's left edge at target pixel 50
    // A screen canvas laid out for the column; its panel is the column's lower-left quarter.
    auto& canvasGo = scene.CreateGameObject("HUD");
    canvasGo.AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo.AddComponent<engine::Canvas>();
    auto& panel = scene.CreateGameObject("Panel", &canvasGo);
    // Half of the column's 100 pixels and a quarter of its 200 make a panel of 50 x 50, at target
    // pixels x 50..100 and y 0..50.
    panel.AddComponent<engine::RectTransform>()->Set({0, 0}, {0.5f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel.AddComponent<engine::Image>()->SetColor({0, 1, 0, 1});
    canvas->UpdateLayout({static_cast<float>(fit.width), static_cast<float>(fit.height)});
    // The same steps as the Render helper, spelled out because the fit has to be passed to the
    // renderer.
    world.Frame();
    window->Renderer().Render(scene, view, kW, kH, fit);
    window->Renderer().ReadPixels(kW, kH, pixels);

    EXPECT_TRUE(Near(At(100, 100), red));
    EXPECT_TRUE(Near(At(55, 100), red));
    EXPECT_TRUE(Near(At(45, 100), kBackground)) << "the left bar";
    EXPECT_TRUE(Near(At(165, 100), kBackground)) << "the right bar, where the second ball would be";
    EXPECT_TRUE(Near(At(60, 10), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(95, 45), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(40, 10), kBackground));
    EXPECT_TRUE(Near(At(105, 10), kBackground));
}

TEST_P(RenderTest, AFacingTextKeepsFacingTheViewHoweverItsObjectTurns) {
    auto& go = scene.CreateGameObject("Value");
    auto* text = go.AddComponent<engine::TextMesh>();
    text->Text("8");
    text->Style().fontSize = 4;
    text->TextColor({0, 1, 0, 1});
    text->FaceCamera(true);
    // Counts text pixels in the last frame read back, so a Render has to come first.
    auto greenPixels = [&] {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                n += At(x, y).g >= 128 && At(x, y).r < 64;
        return n;
    };
    Render();
    const std::vector<std::uint8_t> upright = pixels;
    // Without this a text that never drew would pass the comparisons below, blank against blank.
    ASSERT_GT(greenPixels(), 400);
    const engine::Quat turns[] = {glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0}),   // edge-on
                                  glm::angleAxis(glm::radians(120.0f), Vec3{0, 0, 1}),  // rolled
                                  glm::angleAxis(glm::radians(180.0f), Vec3{1, 0, 0})}; // from behind
    for (const engine::Quat& turn : turns) {
        go.transform().Rotation(turn);
        Render();
        // Exact equality, with no tolerance: the object's rotation must not reach the picture at
        // all.
        EXPECT_EQ(pixels, upright);
    }
    text->FaceCamera(false);
    go.transform().Rotation(turns[0]);
    Render();
    EXPECT_LT(greenPixels(), 40) << "without facing, an edge-on text all but vanishes";
}

TEST_P(RenderTest, AFacingTextPulledTowardTheEyeSitsInFrontOfItsBallAndOverItsCentre) {
    // Perspective matters here. In an orthographic view, moving something along the viewing
    // direction never shifts it on screen, so a wrong pull would go unnoticed.
    view.orthographic = false;
    view.fieldOfView = 60;
    const Vec3 centre{3, 2, 0}; // well off the view's centre, where a depth offset would shift it
    // A pixel position, not an object: where the ball's centre projects, and so where the middle
    // of the number is expected.
    const Vec3 ball = view.WorldToScreenPoint(centre, {kW, kH});
    Ball(centre, {0.2f, 0.2f, 0.8f, 1}, 1, false);
    auto& go = scene.CreateGameObject("Value");
    go.transform().Position(centre);
    auto* text = go.AddComponent<engine::TextMesh>();
    text->Text("8");
    text->Style().fontSize = 0.6f;
    text->Style().bold = true; // like the balls' numbers
    text->TextColor({0, 1, 0, 1});
    text->FaceCamera(true);
    // The ball's radius is 0.5, so a pull of 0.55 brings the text 0.05 clear of its surface.
    // Moving along the line to the eye leaves its projected centre where it was.
    text->TowardEye(0.55f);
    Render();
    int n = 0;
    Vec2 sum{0, 0};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (At(x, y).g >= 128 && At(x, y).r < 64) {
                ++n;
                // Adds up pixel centres, hence the halves; divided by n this gives the middle of
                // the visible digit.
                sum += Vec2{x + 0.5f, y + 0.5f};
            }
    // Stops the test before the divisions below when no text pixel was found.
    ASSERT_GT(n, 20) << "the ball does not hide its number";
    EXPECT_NEAR(sum.x / n, ball.x, 1.0f);
    EXPECT_NEAR(sum.y / n, ball.y, 1.5f);
}

TEST_P(RenderTest, ASteadySceneRendersWithoutAllocating) {
    for (int i = 0; i < 20; ++i)
        Ball({-4.5f + 0.4f * float(i), float(i % 3), 0}, {0.2f, 0.8f, 0.3f, 1}, 0.3f);
    auto* moving = Ball({0, -3, 0}, {1, 1, 1, 1});
    moving->gameObject().AddComponent<engine::TrailRenderer>();
    moving->gameObject().AddComponent<engine::TextMesh>()->Text("<b>128</b>");
    auto* ps = moving->gameObject().AddComponent<engine::ParticleSystem>();
    ps->Main().loop = true;
    ps->Play();
    auto& canvasGo = scene.CreateGameObject("Canvas");
    canvasGo.AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo.AddComponent<engine::Canvas>();
    auto& label = scene.CreateGameObject("Label", &canvasGo);
    label.AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.AddComponent<engine::Text>()->SetText("$12.5k");
    auto& bar = scene.CreateGameObject("Bar", &canvasGo);
    bar.AddComponent<engine::RectTransform>();
    bar.AddComponent<engine::Image>()->FillAmount(0.5f);
    canvas->UpdateLayout({kW, kH});
    // Leaves out the read-back, so the count covers stepping and drawing. The sine keeps the
    // object moving, so its trail keeps changing instead of coming to rest.
    auto frame = [&](int i) {
        moving->transform().Position({std::sin(float(i) * 0.3f), -3, 0});
        world.Frame();
        window->Renderer().Render(scene, view, kW, kH);
    };
    for (int i = 0; i < 60; ++i) // particles and trail points reach their steady counts
        frame(i);
    const auto before = bt::test::AllocationCount();
    // Goes on from 60 so that the motion continues without a jump. Ten frames have to pass without
    // a single allocation.
    for (int i = 60; i < 70; ++i)
        frame(i);
    EXPECT_EQ(bt::test::AllocationCount(), before);
}

// A changing picture (a video frame) on a RawImage: its rows run top-down, a new version of the
// same size is uploaded in place, and a picture with no pixels shows what is behind.
TEST_P(RenderTest, ARawImageShowsTheNewestPixelsOfItsPictureTheRightWayUp) {
    auto& canvasGo = scene.CreateGameObject("Canvas");
    canvasGo.AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo.AddComponent<engine::Canvas>();
    auto& video = scene.CreateGameObject("Video", &canvasGo);
    video.AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Assigned while still empty. The component and the test hold the same picture, so later calls
    // to Set and Clear reach the screen without assigning it again.
    auto picture = std::make_shared<engine::TextureImage>();
    video.AddComponent<engine::RawImage>()->Texture(picture);
    canvas->UpdateLayout({kW, kH});

    // Two rows of two: red, green on top; blue, white below.
    std::vector<std::uint8_t> first = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    picture->Set(first.data(), 2, 2);
    Render();
    // Each of the four texels fills 100 x 100 pixels. The probes stay 20 pixels from the corners,
    // far from the seams at 100 where neighbouring colours might blend.
    EXPECT_TRUE(Near(At(20, 180), {1, 0, 0, 1})) << "top left";
    EXPECT_TRUE(Near(At(180, 180), {0, 1, 0, 1})) << "top right";
    EXPECT_TRUE(Near(At(20, 20), {0, 0, 1, 1})) << "bottom left";
    EXPECT_TRUE(Near(At(180, 20), {1, 1, 1, 1})) << "bottom right";

    // Black with full alpha: each fourth byte, from index 3, is raised to 255. If the alpha stayed
    // 0 the picture would be transparent, not black.
    std::vector<std::uint8_t> second(16, 0);
    for (size_t i = 3; i < second.size(); i += 4)
        second[i] = 255;
    picture->Set(second.data(), 2, 2);
    Render();
    EXPECT_TRUE(Near(At(20, 180), {0, 0, 0, 1})) << "the next frame replaces the last";

    picture->Clear();
    Render();
    EXPECT_TRUE(Near(At(100, 100), kBackground));
}

// Runs each test twice, with the parameter choosing the API in SetUp. The names show up as
// suffixes, such as Api/RenderTest.ManyBallsOfOneMeshAreOneDrawCall/Gles3.
INSTANTIATE_TEST_SUITE_P(Api, RenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles3" : "Gl33"; });

} // namespace
