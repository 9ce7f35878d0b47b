// Where boxes land: anchors, pivot, anchored position, size, offsets and the canvas scaler.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/render/FontAtlas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::Vec2;

// The UIFixture base gives each test a new world that has already run one frame.
struct LayoutTest : uitest::UIFixture, ::testing::Test {};

// The size is added to the span between the anchors: with equal anchors it is the box's own size,
// and with stretched ones a negative size leaves margins. The pivot is the point of the box that
// lands on the anchor point plus the position.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 expectMin, expectMax; // screen pixels on the 400 x 300 screen
};

// For the top bar, the anchors span the full 400 pixels of width and no height, so the box is 400
// x 60. Its pivot is on its top edge at 300 - 10 = 290, which puts the bottom at 230. The
// stretched box is 400 - 20 by 300 - 40, centred, so it starts at (10, 20).
TEST_F(LayoutTest, AnchorsPivotPositionAndSizePlaceTheBoxOnScreen) {
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 125}, {250, 175}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20}, {40, 60}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {345, 245}, {395, 295}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {390, 280}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {0, 230}, {400, 290}},
        {"pivot shifts the box", {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0}, {80, 20}, {200, 0}, {280, 20}},
    };
    auto& canvas = MakeCanvas("Canvas");
    for (const auto& c : cases) {
        auto& box = MakeBox(canvas, c.name, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        world.Frame();
        engine::Vec3 corners[4];
        box.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, with y going up from the bottom
        // of the screen.
        EXPECT_NEAR(corners[0].x, c.expectMin.x, 1e-3) << c.name;
        EXPECT_NEAR(corners[0].y, c.expectMin.y, 1e-3) << c.name;
        EXPECT_NEAR(corners[2].x, c.expectMax.x, 1e-3) << c.name;
        EXPECT_NEAR(corners[2].y, c.expectMax.y, 1e-3) << c.name;
    }
}

TEST_F(LayoutTest, NestedBoxesFollowTheirParentAndItsScale) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeBox(canvas, "Panel", {0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0});
    auto& child = MakeBox(panel, "Child", {1, 1}, {1, 1}, {0, 0}, {20, 20}, {1, 1});
    panel.transform().LocalScale({0.5f, 0.5f, 1}); // scales about the panel's pivot (its lower-left)
    world.Frame();
    engine::Vec3 c[4];
    child.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    // At half scale the panel covers 100 x 50 pixels from (100, 100), so its upper right corner is
    // at (200, 150). The child hangs from that corner and its 20 units shrink to 10 pixels, which
    // gives 190 on the left.
    EXPECT_NEAR(c[2].x, 200, 1e-3);
    EXPECT_NEAR(c[2].y, 150, 1e-3);
    EXPECT_NEAR(c[0].x, 190, 1e-3);
}

TEST_F(LayoutTest, SettingOneOffsetKeepsTheOtherCorner) {
    auto& canvas = MakeCanvas("Canvas");
    auto* rt = MakeBox(canvas, "Safe", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetComponent<engine::RectTransform>();
    world.Frame();
    // The offsets are the distances of the box's corners from its anchors, here the screen's
    // corners. Raising the lower one by 40 leaves a height of 300 - 40 = 260; pulling in the upper
    // one by (10, 20) then gives 390 x 240.
    rt->OffsetMin({rt->OffsetMin().x, 40}); // lift the bottom edge, keep the left
    EXPECT_EQ(rt->OffsetMin(), (Vec2{0, 40}));
    EXPECT_EQ(rt->OffsetMax(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(rt->Height(), 260);
    rt->OffsetMax({-10, -20});
    EXPECT_EQ(rt->OffsetMin(), (Vec2{0, 40}));
    EXPECT_FLOAT_EQ(rt->Width(), 390);
    EXPECT_FLOAT_EQ(rt->Height(), 240);
}

// At 1080 x 1080 the width ratio is 1 and the height ratio 1080 / 1920 = 0.5625. A match of 0
// takes the first, 1 the second, and 0.5 gives sqrt(1 * 0.5625) = 0.75, where a plain average
// would give 0.78125.
TEST_F(LayoutTest, TheScalerBlendsWidthAndHeightRatiosByTheMatchValue) {
    struct Case {
        Vec2 screen;
        float match, expect;
    };
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},       {{540, 960}, 1, 0.5f},      // same aspect: any match
        {{1080, 1080}, 0, 1},        {{1080, 1080}, 1, 0.5625f}, // width vs height
        {{1080, 1080}, 0.5f, 0.75f},                             // the geometric mean
        {{2160, 1920}, 0, 2},
    };
    auto& go = MakeCanvas("Canvas");
    auto* scaler = go.AddComponent<engine::CanvasScaler>();
    scaler->ReferenceResolution({1080, 1920});
    for (const auto& c : cases) {
        scaler->MatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.expect, 1e-5) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(LayoutTest, AScaledScreenCanvasWorksInReferenceUnitsAndFollowsAResize) {
    auto& go = MakeCanvas("Canvas");
    auto* scaler = go.AddComponent<engine::CanvasScaler>();
    scaler->ReferenceResolution({800, 600});
    // Matches by height alone: 300 / 600 gives a factor of 0.5, and the 400 pixel wide screen then
    // measures 800 units.
    scaler->MatchWidthOrHeight(1);
    auto& box = MakeBox(go, "Corner", {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1});
    world.Frame();
    auto* canvas = go.GetComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->Rect().Width(), 800);
    engine::Vec3 c[4];
    box.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 350, 1e-3); // 100 reference units are 50 pixels
    EXPECT_NEAR(c[0].y, 250, 1e-3);

    // The new screen has the reference size, so the factor becomes 1 and the box's corner must
    // follow the screen's to (800, 600) with nothing set on the box itself.
    input.PushScreenSize(800, 600);
    world.Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    box.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 800, 1e-3);
    EXPECT_NEAR(c[2].y, 600, 1e-3);
}

// When layout runs: only what changed since the last frame is placed again.
struct LayoutWork : LayoutTest {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    engine::GameObject* item = nullptr;
    // The two strips are 100 wide, full height, at the left and right edges, with the item in the
    // middle of the left one. The closing frame lays everything out, so the tests begin at rest
    // and count only the work they cause.
    LayoutWork() {
        canvas = &MakeCanvas("Canvas");
        left = &MakeBox(*canvas, "Left", {0, 0}, {0, 1}, {0, 0}, {100, 0}, {0, 0.5f});
        right = &MakeBox(*canvas, "Right", {1, 0}, {1, 1}, {0, 0}, {100, 0}, {1, 0.5f});
        item = &MakeBox(*left, "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
        world.Frame();
    }
    // Elements placed during the next frame.
    std::uint64_t LayoutsInAFrame() {
        // The counter is shared by all elements and keeps growing, so only the difference across
        // the frame means anything. Layout done by a setter before this call isn't included.
        const std::uint64_t before = engine::RectTransform::LayoutCount();
        world.Frame();
        return engine::RectTransform::LayoutCount() - before;
    }
    Vec2 Centre(engine::GameObject& go) {
        engine::Vec3 c[4];
        go.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};

TEST_F(LayoutWork, AFrameInWhichNothingChangedPlacesNothing) {
    EXPECT_EQ(LayoutsInAFrame(), 0u);
    EXPECT_EQ(LayoutsInAFrame(), 0u);
    EXPECT_EQ(Centre(*item), (Vec2{50, 150}));
}

TEST_F(LayoutWork, AChangeTheSettersDoNotSeeIsLaidOutNextFrame) {
    struct Change {
        const char* what;
        std::function<void()> make;
        Vec2 itemCentre;
    };
    // The steps build on each other and must stay in this order: the second finds the item still
    // under the right box, centred at 350, and the third takes it back to the left one, centred at
    // 50. The item's anchors put it in the middle of its parent whichever flag SetParent gets.
    const Change changes[] = {
        {"moved under another box", [&] { item->SetParent(right, true); }, {350, 150}},
        {"switched off and on",
         [&] {
             item->SetActive(false);
             item->transform().LocalPosition({5, 5, 0}); // by hand: the layout owns x and y
             item->SetActive(true);
         },
         {350, 150}},
        {"moved back", [&] { item->SetParent(left, false); }, {50, 150}},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_GT(LayoutsInAFrame(), 0u) << c.what;
        EXPECT_EQ(Centre(*item), c.itemCentre) << c.what;
        // A second frame must place nothing, or a change would keep causing work after it has been
        // dealt with.
        EXPECT_EQ(LayoutsInAFrame(), 0u) << c.what << ": then it rests";
    }
}

TEST_F(LayoutWork, ASetterLaysTheBoxAndItsChildrenOutAtOnce) {
    // The strip now covers x from 0 to 200, so its centred item moves to 100 within this call. The
    // next frame then has nothing left to place.
    left->GetComponent<engine::RectTransform>()->SizeDelta({200, 0});
    EXPECT_EQ(Centre(*item), (Vec2{100, 150})) << "before any frame";
    EXPECT_EQ(LayoutsInAFrame(), 0u);
}

TEST_F(LayoutWork, AScreenSizeChangeLaysEverythingOutAgain) {
    input.PushScreenSize(800, 600);
    EXPECT_EQ(LayoutsInAFrame(), 4u) << "the canvas and its three boxes";
    // The strips keep their width of 100 and only move with the edges: the left one's centre stays
    // at x = 50, the right one's goes to 800 - 50 = 750, and both are centred on the new half
    // height of 300.
    EXPECT_EQ(Centre(*item), (Vec2{50, 300}));
    EXPECT_EQ(Centre(*right), (Vec2{750, 300}));
    EXPECT_EQ(LayoutsInAFrame(), 0u);
}

TEST_F(LayoutWork, AScalerChangeLaysItsCanvasOutAgain) {
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->UIScaleMode(engine::ScaleMode::ConstantPixelSize);
    // Uses up the layout caused by adding the scaler, so that the count below belongs to the
    // factor alone.
    world.Frame();
    scaler->ScaleFactor(2);
    EXPECT_EQ(LayoutsInAFrame(), 4u);
    // The right strip spans 200 to 400, so its centre is at 300.
    EXPECT_EQ(Centre(*right), (Vec2{300, 150})) << "200 pixels wide at a factor of 2";
}

TEST_F(LayoutTest, FilledImagesDrawOnlyTheirShare) {
    auto& canvas = MakeCanvas("Canvas");
    auto* image =
        MakeBox(canvas, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}).GetComponent<engine::Image>();
    image->Type(engine::ImageType::Filled);
    image->FillAmount(0.25f);
    engine::UIGeometry geo;
    // Geometry is built straight from the image, without running a frame, and in the box's own
    // units around its pivot. The 200 wide bar runs from -100 to 100, and a quarter of it is 50
    // wide: -100 to -50 from the left, 50 to 100 from the right.
    image->BuildGeometry(geo, engine::FontAtlas::Default(), 1);
    // Has to stop the test on failure, as the next lines read the first quad.
    ASSERT_EQ(geo.size(), 1u);
    EXPECT_FLOAT_EQ(geo[0].p[0].x, -100);
    EXPECT_FLOAT_EQ(geo[0].p[2].x, -50);

    image->FillOrigin(1); // from the right
    geo.clear();
    image->BuildGeometry(geo, engine::FontAtlas::Default(), 1);
    EXPECT_FLOAT_EQ(geo[0].p[0].x, 50);
    EXPECT_FLOAT_EQ(geo[0].p[2].x, 100);

    // An empty bar must give no quad at all, not one of zero width.
    image->FillAmount(0);
    geo.clear();
    image->BuildGeometry(geo, engine::FontAtlas::Default(), 1);
    EXPECT_TRUE(geo.empty());
}

} // namespace
