// The shipped HUD and settings screen layouts, driven by taps: the settings button swaps the HUD for
// the settings screen, each switch writes its setting to storage, and closing brings the HUD back.
// Broken layouts are refused with the file, the path and what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameComponents.h"
#include "game/boot/Managers.h"
#include "game/core/GameManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/UiLayoutCheck.h"
#include "game/menus/MenuManager.h"
#include "game/menus/Screen_Settings.h"
#include "game/menus/Screen_Welcome.h"
#include "game/storage/StorageManager.h"
#include "game/ui/ToggleButton2.h"
#include "game/ui/VibrationButton.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
namespace fs = std::filesystem;

// Loads the layout files from the source tree into templates, boots a play world from them and
// works the interface with pointer events alone. A settings test calls Boot first, which refuses
// to go on if either file had a fault and then sets the manager pointers the helpers use. The
// broken layout tests need no world: they edit a copy of a file as text and load it through the
// same LoadUiLayout, reading the fault list.
const fs::path kContent = fs::path(BT_SOURCE_DIR) / "content";

struct Layouts {
    engine::ComponentRegistry registry;
    std::optional<engine::Template> hud, screens;
    std::vector<std::string> faults;
    Layouts() {
        // The component types have to be registered before either load, which resolves the types
        // named in the files through this registry. Both loads add to one fault list.
        RegisterGameComponents(registry);
        hud = LoadUiLayout(kContent / kHudFile, registry, "HUDManager", faults);
        screens = LoadUiLayout(kContent / kScreensFile, registry, "MenuScreensRefs", faults);
    }
};

struct SettingsScreenTest : ::testing::Test {
    // Declared before the world, so it is destroyed after it: the world is booted with pointers to
    // the templates held here.
    Layouts layouts;
    bt_test::PlayWorld play;
    HUDManager* hud = nullptr;
    MenuManager* menus = nullptr;

    // A separate method because a gtest ASSERT returns from a void function and cannot be used in
    // a constructor.
    void Boot() {
        ASSERT_TRUE(layouts.faults.empty()) << layouts.faults.front();
        StartupContent content;
        // Taking the address through the optional needs a loaded template, which the empty fault
        // list above vouches for.
        content.hud = &*layouts.hud;
        content.screens = &*layouts.screens;
        play.Boot(content);
        hud = &HUDManager::Instance();
        menus = &MenuManager::Instance();
    }
    engine::GameObject& Find(engine::GameObject& root, const char* name) {
        engine::GameObject* found = root.FindDeepChild(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // A tap at the centre of an interface object (an overlay's world position is its screen pixel).
    void Tap(engine::GameObject& object) {
        engine::Vec3 corners[4];
        object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 40) and
        // (180, 80) give (140, 60).
        const engine::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        play.input.PushPointerButton(true, centre);
        // Press and release each get a frame, so the interface sees the button down before it sees
        // it up.
        play.Frames(1);
        play.input.PushPointerButton(false, centre);
        play.Frames(1);
    }
    // The product is cut to whole frames and two are added as margin: 0.3 s gives 18 + 2 = 20
    // frames.
    void Seconds(float s) { play.Frames(static_cast<int>(s * 60) + 2); }
    engine::GameObject& Screen() { return menus->GetMenuScreen<Screen_Settings>()->gameObject(); }
};

TEST_F(SettingsScreenTest, TheSettingsButtonSwapsTheHudForTheScreenAndClosingBringsItBack) {
    Boot();
    EXPECT_FALSE(Screen().ActiveSelf()) << "the screen starts hidden";
    Tap(Find(hud->gameObject(), "Settings"));
    EXPECT_TRUE(Screen().ActiveSelf());
    Seconds(0.3f);
    EXPECT_TRUE(menus->IsScreenOpened("Screen_Settings"));
    EXPECT_FLOAT_EQ(hud->m_CanvasGroup->Alpha(), 0) << "the HUD fades out meanwhile";

    Tap(Find(Screen(), "CloseButton"));
    Seconds(0.3f);
    EXPECT_FALSE(menus->IsScreenOpened("Screen_Settings"));
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_FLOAT_EQ(hud->m_CanvasGroup->Alpha(), 1);
}

TEST_F(SettingsScreenTest, EachSwitchShowsAndWritesItsStoredSetting) {
    Boot();
    StorageManager& storage = StorageManager::Instance();
    // Music starts off while the other two start on, so the first taps below cover both
    // directions.
    storage.IsMusicMuted(true); // set before the screen's first frame, which reads them
    storage.IsSFXMuted(false);
    storage.IsVibrationOn(true);
    menus->OpenMenuScreen("Screen_Settings", false);
    Seconds(0.1f);
    Screen_Settings& screen = *menus->GetMenuScreen<Screen_Settings>();
    // As many as the rows below, so no switch goes untested.
    ASSERT_EQ(screen.m_Toggles.size(), 3u);
    // `stored` answers whether the setting is on. Storage keeps music and sound as muted flags,
    // hence the negation: IsMusicMuted true means the switch must show off.
    const struct {
        const char* object;
        const char* title;
        bool (*stored)(StorageManager&);
    } rows[] = {{"Music Toggle", "MUSIC", [](StorageManager& s) { return !s.IsMusicMuted(); }},
                {"Sfx Toggle", "SFX", [](StorageManager& s) { return !s.IsSFXMuted(); }},
                {"Haptics Toggle", "HAPTICS", [](StorageManager& s) { return s.IsVibrationOn(); }}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        engine::GameObject& object = Find(screen.gameObject(), row.object);
        UI::ToggleButton2& toggle = *object.GetComponent<UI::ToggleButton2>();
        EXPECT_EQ(toggle.m_Title->GetText(), row.title);
        const bool before = row.stored(storage);
        EXPECT_EQ(toggle.IsOn(), before) << "shows what is stored";
        Tap(object);
        EXPECT_EQ(row.stored(storage), !before) << "a tap writes the other setting";
        EXPECT_EQ(toggle.IsOn(), !before);
        // The second tap catches a switch that can only write one of the two values.
        Tap(object);
        EXPECT_EQ(row.stored(storage), before);
    }
}

// The order of play that lost the HUD: the settings open while a level switch is under way, and
// the game reset of the next track hides the screen. The reset takes the screen out through the
// close path, so the HUD comes back and nothing stays listed.
TEST_F(SettingsScreenTest, AGameResetThatHidesTheSettingsBringsTheHudBack) {
    Boot();
    Tap(Find(hud->gameObject(), "Settings"));
    Seconds(0.3f);
    ASSERT_TRUE(menus->IsScreenOpened("Screen_Settings"));
    ASSERT_FLOAT_EQ(hud->m_CanvasGroup->Alpha(), 0);
    GameManager::Instance().ResetGame();
    Seconds(0.5f);
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_FALSE(menus->IsScreenOpened("Screen_Settings"));
    EXPECT_FALSE(menus->IsHUDCovered());
    EXPECT_FLOAT_EQ(hud->m_CanvasGroup->Alpha(), 1) << "the next track has its top bar";

    // And the HUD still follows the screens after it: the settings open and close again.
    Tap(Find(hud->gameObject(), "Settings"));
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(hud->m_CanvasGroup->Alpha(), 0);
    Tap(Find(Screen(), "CloseButton"));
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(hud->m_CanvasGroup->Alpha(), 1);
}

// Closing the settings during a running level goes back to the level, not to a start screen
// that the running level never closes.
TEST_F(SettingsScreenTest, ClosingDuringTheLevelReturnsToTheLevel) {
    Boot();
    ASSERT_EQ(GameManager::Instance().GameState, eGameState::Playing);
    Tap(Find(hud->gameObject(), "Settings"));
    Seconds(0.3f);
    Tap(Find(Screen(), "CloseButton"));
    Seconds(0.5f);
    EXPECT_TRUE(menus->OpenedScreens.empty());
    EXPECT_FALSE(menus->IsAnyScreenShown());
    EXPECT_FALSE(menus->GetMenuScreen<Screen_Welcome>()->gameObject().ActiveSelf());
}

// One vibration setting: the welcome screen's button and the settings' HAPTICS switch show and
// write the same stored value, whichever was used last.
TEST_F(SettingsScreenTest, TheWelcomeVibrationButtonAndTheHapticsSwitchAreOneSetting) {
    Boot();
    StorageManager& storage = StorageManager::Instance();
    menus->OpenMenuScreen("Screen_Settings", false); // first opening: the switches are set up
    Seconds(0.1f);
    menus->CloseMenuScreen("Screen_Settings", false);
    Seconds(0.1f);
    ASSERT_TRUE(storage.IsVibrationOn());

    menus->OpenMenuScreen("Screen_Welcome", false);
    Seconds(0.1f);
    std::vector<VibrationButton*> found;
    menus->GetMenuScreen<Screen_Welcome>()->gameObject().GetComponentsInChildren(found, true);
    ASSERT_FALSE(found.empty());
    found.front()->gameObject().SetActive(true); // the welcome screen shows it instead of a menu button
    Tap(found.front()->gameObject());
    ASSERT_FALSE(storage.IsVibrationOn());
    menus->CloseMenuScreen("Screen_Welcome", false);

    menus->OpenMenuScreen("Screen_Settings", false);
    Seconds(0.1f);
    UI::ToggleButton2& haptics = *Find(Screen(), "Haptics Toggle").GetComponent<UI::ToggleButton2>();
    EXPECT_FALSE(haptics.IsOn()) << "the switch shows the stored setting";
    EXPECT_FALSE(storage.IsVibrationOn()) << "opening the settings does not write an old state back";
    Tap(haptics.gameObject());
    EXPECT_TRUE(storage.IsVibrationOn());
}

// The hints over the play field never draw over a screen (the level-completed screen lifts the
// HUD over itself while its coins fly).
TEST_F(SettingsScreenTest, TheHintsHideWhileAnyScreenIsShown) {
    Boot();
    ASSERT_NE(hud->m_HintsGroup.Get(), nullptr);
    EXPECT_FLOAT_EQ(hud->m_HintsGroup->Alpha(), 1);
    menus->OpenMenuScreen("Screen_Welcome", false);
    Seconds(0.1f);
    EXPECT_TRUE(menus->IsAnyScreenShown());
    EXPECT_FLOAT_EQ(hud->m_HintsGroup->Alpha(), 0);
    EXPECT_FLOAT_EQ(hud->m_CanvasGroup->Alpha(), 1) << "a screen that does not cover the HUD leaves it";
    menus->CloseMenuScreen("Screen_Welcome", false);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(hud->m_HintsGroup->Alpha(), 1);
}

// A copy of a shipped layout with one edit, written where the test can break it.
struct BrokenLayoutTest : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("bt_layout_" + std::to_string(::getpid()));
    engine::ComponentRegistry registry;
    BrokenLayoutTest() {
        fs::create_directories(dir);
        RegisterGameComponents(registry);
    }
    ~BrokenLayoutTest() override { fs::remove_all(dir); }
    fs::path Edited(const char* file, const std::string& from, const std::string& to) {
        std::ifstream in(kContent / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // `from` must match the file's text exactly, and only its first occurrence is replaced. If
        // it is absent the check reports it and replace throws std::out_of_range.
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        const fs::path out = dir / fs::path(file).filename();
        // The stream is a temporary, so it is flushed and closed by the end of this statement,
        // before the caller loads the file.
        std::ofstream(out) << text;
        return out;
    }
};

TEST_F(BrokenLayoutTest, AFaultNamesTheFileThePlaceAndWhatIsMissing) {
    // The renames break a lookup by name, one row takes the manager component off the root, and
    // the last puts text where a number belongs. `expected` is the fragment the fault must
    // contain.
    const struct {
        const char* file;
        const char* rootType;
        std::string from, to, expected;
    } rows[] = {
        {kHudFile, "HUDManager", "\"name\": \"Level ID\"", "\"name\": \"Level\"", "\"Level ID\""},
        {kHudFile, "HUDManager", "\"name\": \"Input\"", "\"name\": \"Touch\"", "\"Input\""},
        {kHudFile, "HUDManager",
         "{ \"type\": \"HUDManager\", \"fields\": { \"m_CoinUpdater\": \"HUD/Safe Area/Top Bar/Coin "
         "Counter\" } }",
         "{ \"type\": \"CanvasGroup\" }", "carry a HUDManager"},
        {kScreensFile, "MenuScreensRefs", "\"name\": \"CloseButton\"", "\"name\": \"Close\"",
         "\"CloseButton\""},
        {kHudFile, "HUDManager", "\"name\": \"Earning Text\"", "\"name\": \"Income\"", "\"Earning Text\""},
        {kScreensFile, "MenuScreensRefs", "\"sortingOrder\": 10", "\"sortingOrder\": \"top\"",
         "/sortingOrder"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.to);
        const fs::path file = Edited(row.file, row.from, row.to);
        std::vector<std::string> faults;
        EXPECT_FALSE(LoadUiLayout(file, registry, row.rootType, faults));
        ASSERT_FALSE(faults.empty());
        bool named = false;
        // One and the same fault must hold both the file and the fragment; other faults may stand
        // beside it.
        for (const std::string& fault : faults)
            named = named || (fault.find(file.string()) != std::string::npos &&
                              fault.find(row.expected) != std::string::npos);
        EXPECT_TRUE(named) << faults.front();
    }
}

} // namespace
