// Panels fitted to the safe area: the notch insets per panel choice, the landscape rule, the bottom
// edge rising over a shown banner and back when it hides, the simulated notched phones, and the
// physical screen size from the density.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/content/Template.h"
#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/config/ConfigLoader.h"
#include "game/config/ResolutionsData.h"
#include "game/core/GameManagerBase.h"
#include "game/ui/DeviceProfiles.h"
#include "game/ui/IphoneXDiagram.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScreenData.h"
#include "tests/game/boot/TrackWorld.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using engine::Vec2;
using engine::Vec4;

// Fixture for panels under one canvas in a test world of their own. The screen's insets and
// density and the SafeArea simulation switches are static, so they outlive the world and a test
// that changes them would leak into the next one.
struct SafeAreaTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    engine::Canvas* canvas = nullptr;

    SafeAreaTest() {
        auto& root = env.Scene().CreateGameObject("Canvas");
        canvas = root.AddComponent<engine::Canvas>();
    }
    // Zero insets, zero density and no simulated device are what the next test expects to start
    // from. The screen size is not put back here, so each case in this fixture sets its own before
    // it makes a panel.
    ~SafeAreaTest() override {
        engine::Screen::SafeAreaInsets({0, 0, 0, 0});
        engine::Screen::Dpi(0);
        SafeArea::UseSimulatedDevice = false;
        SafeArea::Sim = SafeArea::SimDevice::None;
    }

    // A full-screen panel with a safe area set up by `setup` before it wakes.
    template <class F>
    SafeArea& Panel(F setup) {
        auto& object = env.Scene().CreateGameObject("Panel", &canvas->gameObject());
        // Inactive before the component is added, so SafeArea cannot wake with its default fields;
        // activating it after `setup` is what starts it with the case's values.
        object.SetActive(false);
        // Anchors from 0 to 1 with no position or size offset put the panel's edges exactly on its
        // anchors, which lets the tests read the fitted area from the anchors alone.
        object.AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& area = *object.AddComponent<SafeArea>();
        setup(area);
        object.SetActive(true);
        return area;
    }
    // Anchors are fractions of the parent, not pixels: a y of 0.05 is 5% of the height up from the
    // bottom.
    static Vec2 Min(const SafeArea& a) { return a.Panel->AnchorMin(); }
    static Vec2 Max(const SafeArea& a) { return a.Panel->AnchorMax(); }
};

TEST_F(SafeAreaTest, ANotchedScreenInsetsOnlyTheEdgesAPanelRespects) {
    engine::Screen::Size(1000, 2000);
    engine::Screen::SafeAreaInsets({20, 100, 20, 200}); // left, bottom, right, top
    struct Case {
        eSafeAreaType type;
        bool conformX;
        Vec2 min, max;
    };
    // Expected anchors are the pixel insets over the 1000 x 2000 screen: bottom 100 / 2000 = 0.05,
    // top 1 - 200 / 2000 = 0.9, sides 20 / 1000 = 0.02 and 1 - 0.02 = 0.98. The sides count only
    // in the row with ConformX; the others keep the full width in spite of the 20 pixel insets.
    const Case cases[] = {
        {eSafeAreaType::TopAndBottom, false, {0, 0.05f}, {1, 0.9f}},
        {eSafeAreaType::OnlyTop, false, {0, 0}, {1, 0.9f}},
        {eSafeAreaType::OnlyBottom, false, {0, 0.05f}, {1, 1}},
        {eSafeAreaType::None, false, {0, 0}, {1, 1}},
        {eSafeAreaType::TopAndBottom, true, {0.02f, 0.05f}, {0.98f, 0.9f}},
    };
    for (const Case& c : cases) {
        SafeArea& area = Panel([&](SafeArea& a) {
            a.m_SafeAreaType = c.type;
            a.ConformX = c.conformX;
        });
        EXPECT_NEAR(Min(area).x, c.min.x, 1e-5) << static_cast<int>(c.type);
        EXPECT_NEAR(Min(area).y, c.min.y, 1e-5) << static_cast<int>(c.type);
        EXPECT_NEAR(Max(area).x, c.max.x, 1e-5) << static_cast<int>(c.type);
        EXPECT_NEAR(Max(area).y, c.max.y, 1e-5) << static_cast<int>(c.type);
    }
}

// The order of a start on a phone: the profile's insets are set, the panels wake while the screen
// still has the size the window opened with, and only then does the host report the device's
// size (game flow raises the change). Every shipped profile ends up with its own insets, and a
// later resize of the window fits the panel again.
TEST_F(SafeAreaTest, EveryProfileFitsOnceTheScreenTakesItsSizeAndAgainOnAResize) {
    DeviceProfiles devices;
    std::vector<engine::json::Error> errors;
    ASSERT_TRUE(
        LoadDeviceProfiles(std::filesystem::path(BT_SOURCE_DIR) / "content" / kDevicesFile, devices, errors));
    // Guards the loop below, which would pass without checking anything if the file loaded with an
    // empty list.
    ASSERT_GE(devices.Devices.size(), 5u);
    for (const DeviceProfile& device : devices.Devices) {
        SCOPED_TRACE(device.Name);
        // Each pass goes back to the opening size, since the previous one left the screen at half
        // its device's size and the panel has to wake at a size that is not the device's.
        engine::Screen::Size(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        ApplyDeviceProfile(device);
        SafeArea& area = Panel([](SafeArea& a) { a.m_SafeAreaType = eSafeAreaType::TopAndBottom; });
        engine::Screen::Size(device.Width, device.Height);
        // Nothing else in this test announces the new size, so the event is raised by hand; the
        // panel has to refit in answer to it.
        GameManagerV1::GameManagerBase::OnScreenChanged.Raise(device.Width, device.Height);
        // Multiplying by the height turns the anchors back into pixels, so they compare directly
        // with the profile's insets (y is the bottom, w the top) to within half a pixel.
        const float h = static_cast<float>(device.Height);
        const Vec4 in = device.SafeAreaInsets;
        EXPECT_NEAR(Min(area).y * h, in.y, 0.5f) << "bottom inset";
        EXPECT_NEAR((1 - Max(area).y) * h, in.w, 0.5f) << "top inset";
        EXPECT_EQ(Min(area).x, 0) << "the panel keeps the full width";
        EXPECT_EQ(Max(area).x, 1);

        // The window is shown at half the size: the insets it reports now are the same pixels.
        const int halfW = device.Width / 2, halfH = device.Height / 2;
        // The insets stay the same in pixels while the screen halves, so the anchor has to move: a
        // top inset of 100 gives 0.95 at a height of 2000 but 0.9 at 1000. A panel that kept its
        // old anchors would show only half the inset here.
        engine::Screen::Size(halfW, halfH);
        GameManagerV1::GameManagerBase::OnScreenChanged.Raise(halfW, halfH);
        EXPECT_NEAR((1 - Max(area).y) * static_cast<float>(halfH), in.w, 0.5f) << "after the resize";
        // Keeps the panels of earlier profiles from piling up under the canvas as the loop goes
        // on.
        env.Scene().Destroy(area.gameObject());
    }
}

TEST_F(SafeAreaTest, InLandscapeAPanelSpansTheHeightAndKeepsClearOfTheSides) {
    engine::Screen::Size(2000, 1000);
    // Left and right insets of 100 on a width of 2000 give 0.05 and 0.95. The bottom inset of 30
    // is there to be ignored: the panel still starts at y = 0.
    engine::Screen::SafeAreaInsets({100, 30, 100, 0});
    SafeArea& area = Panel([](SafeArea&) {});
    EXPECT_NEAR(Min(area).x, 0.05f, 1e-5);
    EXPECT_NEAR(Max(area).x, 0.95f, 1e-5);
    EXPECT_NEAR(Min(area).y, 0, 1e-5);
    EXPECT_NEAR(Max(area).y, 1, 1e-5);
    EXPECT_EQ(area.LastSafeArea, Vec4(0, 0, 0, 0)) << "landscape leaves the portrait record alone";
}

TEST_F(SafeAreaTest, AShownBannerLiftsTheBottomPanelAndAHiddenOneLetsItDown) {
    engine::Screen::Size(1080, 1920);
    engine::Screen::Dpi(480); // three pixels per density-independent unit
    canvas->ScaleFactor(2);
    SafeArea& bottom = Panel([](SafeArea& a) { a.m_IsBannerOffset = true; });
    // The control: it wakes on the same screen and hears the same banner events, but without the
    // offset flag.
    SafeArea& top = Panel([](SafeArea&) {});
    EXPECT_EQ(bottom.Panel->OffsetMin().y, 0);

    AdsManagerBase::OnBannerShown.Raise();
    // 480 dpi over the 160 dpi baseline is 3 pixels per unit, and the canvas scale of 2 halves
    // that again: 50 dp is 150 pixels, or 75 canvas units.
    EXPECT_FLOAT_EQ(bottom.Panel->OffsetMin().y, SafeArea::kBannerHeightDp * 3 / 2)
        << "50 dp in canvas units";
    EXPECT_EQ(top.Panel->OffsetMin().y, 0) << "a panel without the banner offset stays";

    AdsManagerBase::OnBannerHidden.Raise();
    EXPECT_EQ(bottom.Panel->OffsetMin().y, 0);
}

TEST_F(SafeAreaTest, TheSimulatedNotchedPhoneGivesItsTableInsets) {
    engine::Screen::Size(1125, 2436);
    SafeArea::UseSimulatedDevice = true;
    // Starting at the last device shows the wrap-around: the first call steps to None, the second
    // on to iPhoneX. Both come before the panel wakes, so it is fitted with the simulation already
    // chosen.
    SafeArea::Sim = SafeArea::SimDevice::iPhoneXsMax;
    SafeArea::SimulateDevice(); // cycles on to the next family
    EXPECT_EQ(SafeArea::Sim, SafeArea::SimDevice::None);
    SafeArea::SimulateDevice();
    SafeArea& area = Panel([](SafeArea&) {});
    EXPECT_EQ(SafeArea::Sim, SafeArea::SimDevice::iPhoneX) << "also the one this screen size picks";
    EXPECT_NEAR(Min(area).y, 102.0f / 2436, 1e-5);
    EXPECT_NEAR(Max(area).y, 2304.0f / 2436, 1e-5);
    // The result is x, y, width, height, unlike the insets' four edges: 102 + 2202 = 2304 is the
    // top edge used above, which leaves 132 pixels under the notch.
    const Vec4 r = area.GetSafeArea();
    EXPECT_NEAR(r.x, 0, 1e-3);
    EXPECT_NEAR(r.y, 102, 1e-3);
    EXPECT_NEAR(r.z, 1125, 1e-3);
    EXPECT_NEAR(r.w, 2202, 1e-3);
    // The same safe area again applies nothing.
    const Vec4 last = area.LastSafeArea;
    // A marker value that a real refit would overwrite; finding it untouched after Refresh shows
    // that an unchanged area is skipped.
    area.Panel->AnchorMin({0.3f, 0.3f});
    area.Refresh();
    EXPECT_EQ(area.Panel->AnchorMin(), Vec2(0.3f, 0.3f));
    EXPECT_EQ(area.LastSafeArea, last);
}

TEST(ScreenDataTest, WithoutAReportedDensityTheScreenIsMeasuredAt320Dpi) {
    bt_test::CoreTestWorld env;
    engine::Screen::Size(1080, 1920);
    ScreenData data;
    data.CalculateData();
    // With 320 dpi assumed, 1080 / 320 = 3.375 and 1920 / 320 = 6 inches.
    EXPECT_FLOAT_EQ(data.FinalDPI, 320);
    EXPECT_FLOAT_EQ(data.ScreenSizeInch().x, 3.375f);
    EXPECT_FLOAT_EQ(data.ScreenSizeInch().y, 6);
    engine::Screen::Dpi(480);
    // The new density counts without another CalculateData call from the test: at 480 dpi the
    // sides are 2.25 and 4 inches, a diagonal of about 4.59.
    EXPECT_NEAR(data.ScreenDiagonalSizeInches(), std::hypot(2.25f, 4.0f), 1e-4);
    engine::Screen::Dpi(0);
}

} // namespace

namespace {

// One faulty file: `what` labels a failure, `json` is the whole text written to disk, and `path`
// is how the first reported error's path must begin.
struct BadDevices {
    const char* what;
    const char* json;
    const char* path;
};

TEST(DeviceProfilesTest, AFaultyProfileFileIsRefusedWithFileAndPath) {
    // Each case breaks one rule. In the third, the insets of 100 + 100 use up the whole height of
    // 200; in the last, the second of two equal names is the one blamed.
    const BadDevices cases[] = {
        {"no name", R"({"Devices": [{"Width": 100, "Height": 200}]})", "/Devices/0/Name"},
        {"tiny", R"({"Devices": [{"Name": "a", "Width": 4, "Height": 200}]})", "/Devices/0/Width"},
        {"insets eat the screen",
         R"({"Devices": [{"Name": "a", "Width": 100, "Height": 200, "SafeAreaInsets": [0, 100, 0, 100]}]})",
         "/Devices/0/SafeAreaInsets"},
        {"twice",
         R"({"Devices": [{"Name": "a", "Width": 100, "Height": 200}, {"Name": "a", "Width": 100, "Height": 200}]})",
         "/Devices/1/Name"},
    };
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "Devices.json";
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the load reads it. Opening it also empties the file of the previous case.
        std::ofstream(file) << c.json;
        CorvaneSDKSlim::DeviceProfiles out;
        std::vector<engine::json::Error> errors;
        EXPECT_FALSE(CorvaneSDKSlim::LoadDeviceProfiles(file, out, errors)) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        // rfind from position 0 is a prefix test, so an error that points deeper, at one element
        // of the insets, would match too.
        EXPECT_EQ(errors[0].path.rfind(c.path, 0), 0u) << c.what << ": " << errors[0].What();
        EXPECT_EQ(errors[0].file, file.string()) << c.what;
    }
    std::filesystem::remove(file);
}

TEST(DeviceProfilesTest, TheShippedProfilesLoadAndANotchedOneSetsTheScreen) {
    CorvaneSDKSlim::DeviceProfiles devices;
    std::vector<engine::json::Error> errors;
    ASSERT_TRUE(CorvaneSDKSlim::LoadDeviceProfiles(
        std::filesystem::path(BT_SOURCE_DIR) / "content" / CorvaneSDKSlim::kDevicesFile, devices, errors));
    const CorvaneSDKSlim::DeviceProfile* phone = devices.Find("iphone-x");
    ASSERT_NE(phone, nullptr);
    ASSERT_NE(devices.Find("iphone-xs-max"), nullptr);
    engine::Screen::Size(phone->Width, phone->Height);
    CorvaneSDKSlim::ApplyDeviceProfile(*phone);
    // Position and size again: the area starts 102 pixels up and is 2202 high.
    EXPECT_EQ(engine::Screen::SafeArea(), engine::Vec4(0, 102, 1125, 2202));
    EXPECT_EQ(engine::Screen::Dpi(), 458);
    // This test has no fixture to tidy up after it, so it puts the static screen values back
    // itself.
    engine::Screen::SafeAreaInsets({0, 0, 0, 0});
    engine::Screen::Dpi(0);
    engine::Screen::Size(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

} // namespace

namespace {

// The shipped resolution table: a lookup either way round, the label and the text form.
TEST(ResolutionsDataTest, AnEntryIsFoundEitherWayRoundAndLabelledBySizeAndDensity) {
    CorvaneSDKSlim::GameConfig config;
    std::vector<engine::json::Error> errors;
    ASSERT_TRUE(CorvaneSDKSlim::LoadRecordFile(
        std::filesystem::path(BT_SOURCE_DIR) / "content" / CorvaneSDKSlim::kGameConfigFile, config, errors));
    const CorvaneSDKSlim::ResolutionsData& table = config.ResolutionsData;
    const auto fullHd = table.GetResolutionData(1080, 1920);
    ASSERT_TRUE(fullHd) << "stored as 1920 x 1080";
    EXPECT_EQ(fullHd->Name, "Full HD");
    // The label keeps the stored order, 1920 first, although the lookup asked for 1080 x 1920.
    EXPECT_EQ(fullHd->NameLabel(), "1920, 1080, 401");
    const auto phone = table.GetResolutionData(1125, 2436);
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->ToString(), "iPhone X 1125, 2436, 458");
    EXPECT_FALSE(table.GetResolutionData(1000, 1000));
    // A fractional density keeps its decimals in the label, while the whole ones above print
    // without any.
    CorvaneSDKSlim::ResolutionData odd{"Odd", 10, 20, 326.5f};
    EXPECT_EQ(odd.NameLabel(), "10, 20, 326.5");
}

} // namespace

namespace {

// The shipped notch diagram: its canvas draws only on a screen of the notched phones' aspect,
// and switches as the screen changes.
TEST(IphoneXDiagramTest, TheShippedDiagramShowsOnlyAtTheNotchedAspect) {
    bt_test::TrackWorld track;
    ASSERT_TRUE(track.Loaded()) << track.Faults();
    const engine::Template* layout = track.assets.FindTemplate("templates/iphone_x_diagram");
    ASSERT_NE(layout, nullptr);
    track.Boot();
    auto* diagram =
        layout->Instantiate(track.world->GetScene()).GetComponent<CorvaneSDKSlim::IphoneXDiagram>();
    ASSERT_NE(diagram, nullptr);
    ASSERT_NE(diagram->Canvas.Get(), nullptr);
    const struct {
        int width, height;
        // The match has to be tight: height over width is about 2.165 for 1125 x 2436 and 2.164
        // for 828 x 1792, yet only the first shows the diagram. The repeated last entry checks
        // that it comes back after being hidden.
        bool shown;
    } screens[] = {
        {540, 960, false}, {1125, 2436, true}, {1080, 2400, false}, {828, 1792, false}, {1125, 2436, true}};
    for (const auto& screen : screens) {
        engine::Screen::Size(screen.width, screen.height);
        // No change event is raised here; one frame after the new size has to be enough for the
        // canvas to switch.
        track.world->Frame();
        EXPECT_EQ(diagram->Canvas->Enabled(), screen.shown) << screen.width << " x " << screen.height;
    }
    engine::Screen::Size(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

} // namespace
