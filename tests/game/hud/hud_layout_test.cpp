// The shipped HUD with the real font: the coin counter's box hugs its number and stays clear of the
// level title and the settings button at every length of money a save can hold.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/GameComponents.h"
#include "game/boot/Managers.h"
#include "game/feedback/CoinUpdater.h"
#include "game/hud/HUDManager.h"
#include "game/hud/UiLayoutCheck.h"
#include "game/storage/StorageManager.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// Left and right edges on the overlay (screen pixels: the test screen is the design size).
struct Span {
    float left, right;
};

// Side by side with at least `gap` between them, in either order.
bool Apart(Span a, Span b, float gap) {
    return a.right + gap <= b.left || b.right + gap <= a.left;
}

Span BoxOf(const engine::GameObject& go) {
    engine::Vec3 corners[4];
    go.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return {corners[0].x, corners[2].x};
}

// Where a text's glyphs are drawn, which may run past its box.
Span GlyphsOf(const engine::Text& text) {
    engine::Vec3 corners[4];
    text.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const engine::Vec2 min{corners[0].x, corners[0].y};
    engine::TextLayoutResult layout;
    engine::LayoutText(engine::FontAtlas::Default(), text.GetText(), text.Style(), min,
                       engine::Vec2{corners[2].x, corners[2].y} - min, layout);
    Span s{1e9f, -1e9f};
    for (const auto& q : layout.quads) {
        s.left = std::min(s.left, q.p0.x - text.Style().outlineWidth);
        s.right = std::max(s.right, q.p1.x + text.Style().outlineWidth);
    }
    return s;
}

struct HudLayoutTest : ::testing::Test {
    engine::ComponentRegistry registry;
    std::optional<engine::Template> hudLayout;
    std::vector<std::string> faults;
    bt_test::PlayWorld play;

    void SetUp() override {
        const std::filesystem::path content = std::filesystem::path(BT_SOURCE_DIR) / "content";
        std::string error;
        ASSERT_TRUE(engine::FontAtlas::Default().Loaded() ||
                    engine::FontAtlas::Default().LoadFromContent(content.string(), error))
            << error;
        RegisterGameComponents(registry);
        hudLayout = LoadUiLayout(content / kHudFile, registry, "HUDManager", faults);
        ASSERT_TRUE(faults.empty()) << faults.front();
        StartupContent startup;
        startup.hud = &*hudLayout;
        play.Boot(startup);
    }
};

TEST_F(HudLayoutTest, TheCoinCounterHugsItsNumberAndStaysClearOfTheTitleAtEveryLength) {
    HUDManager& hud = HUDManager::Instance();
    UI::CoinUpdater& counter = *hud.m_CoinUpdater;
    const engine::Text& coinText = *counter.m_CoinText;
    engine::GameObject* settings = hud.gameObject().FindDeepChild("Settings");
    ASSERT_NE(settings, nullptr);
    constexpr float kGap = 4;
    const int amounts[] = {0,      7,      999,     9999,     10000,     99990,
                           123456, 999999, 1234567, 99999999, 123456789, INT_MAX};
    const int levels[] = {1, 12, 999};
    for (const int level : levels) {
        Managers::Instance().Storage->CurrentLevel(level);
        hud.UpdateCurrentLevelText();
        for (const int amount : amounts) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(amount) + " coins");
            StorageManager::Instance().CoinsAmount(amount);
            play.Frames(1);
            const Span box = BoxOf(counter.gameObject());
            const Span number = GlyphsOf(coinText);
            const Span title = GlyphsOf(*hud.m_LevelText);
            EXPECT_TRUE(Apart(title, box, kGap))
                << "counter " << coinText.GetText() << " at " << box.left << ".." << box.right
                << ", title at " << title.left << ".." << title.right;
            EXPECT_TRUE(Apart(box, BoxOf(*settings), kGap));
            // The background holds the number with a margin, and no more than the authored insets.
            EXPECT_LE(box.left + 40, number.left) << "the coin icon sits left of the number";
            EXPECT_LE(number.right + 8, box.right);
            EXPECT_GE(number.right + 20, box.right) << "the box shrinks with the number";
        }
    }
    StorageManager::Instance().CoinsAmount(123456789);
    EXPECT_EQ(coinText.GetText(), "123.5M");
}

} // namespace
