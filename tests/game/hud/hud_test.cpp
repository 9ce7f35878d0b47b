// The HUD of the start-up scene: the level line and when it hides, the income line, the "Input"
// surface feeding the input manager, world-to-overlay positions, the fades, and the progress bar.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/boot/Managers.h"
#include "game/core/GameManagerBase.h"
#include "game/economy/IncomeRate.h"
#include "game/hud/HUDManager.h"
#include "game/hud/ProgressBar.h"
#include "game/input/InputManager.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using GameEvents = GameManagerV1::GameManagerBase;

// Boots the start-up scene and treats the HUD as a black box: game events, income samples, pointer
// presses and frames go in, and texts, visibility, alpha and canvas positions are read back. The
// constructor has to boot before it fetches the HUD instance, which the tests then share through
// one pointer. The progress bar is tested apart from this, on bare objects in a core world without
// a boot.
struct HudTest : ::testing::Test {
    bt_test::PlayWorld play;
    HUDManager* hud = nullptr;

    HudTest() {
        play.Boot();
        hud = &HUDManager::Instance();
    }
    const std::string& LevelText() { return hud->m_LevelText->GetText(); }
    bool LevelShown() { return hud->m_LevelText->gameObject().ActiveSelf(); }
    const std::string& IncomeText() { return hud->m_IncomeText->GetText(); }
};

TEST_F(HudTest, ShowsTheCurrentLevelAndHidesItOnceTheLevelIsOverUntilTheNextReset) {
    EXPECT_EQ(LevelText(), "LEVEL " + std::to_string(Managers::Instance().Storage->CurrentLevel()));
    EXPECT_TRUE(LevelShown());
    // The events are held by pointer so that the loops can raise them: three endings by two resets
    // make six rounds.
    const std::vector<std::pair<const char*, engine::Event<>*>> endings = {
        {"completed", &GameEvents::OnLevelCompleted},
        {"failed", &GameEvents::OnLevelFailed},
        {"failed for good", &GameEvents::OnLevelFailedNoContinue}};
    const std::vector<std::pair<const char*, engine::Event<>*>> resets = {
        {"game reset", &GameEvents::OnGameReset}, {"level reset", &GameEvents::OnLevelReset}};
    int level = 7;
    for (const auto& [ending, end] : endings) {
        for (const auto& [resetName, reset] : resets) {
            SCOPED_TRACE(std::string(ending) + ", then " + resetName);
            end->Raise();
            EXPECT_FALSE(LevelShown());
            // The stored level changes while the line is hidden, from 8 in the first round to 13
            // in the last, so a reset that only showed the old text again would fail.
            Managers::Instance().Storage->CurrentLevel(++level);
            play.Frames(2);
            EXPECT_FALSE(LevelShown()) << "hidden until the next reset";
            reset->Raise();
            EXPECT_TRUE(LevelShown());
            EXPECT_EQ(LevelText(), "LEVEL " + std::to_string(level)) << "the reset refreshes the number";
        }
    }
}

TEST_F(HudTest, IncomeReadsDollarsWithAtMostTwoDecimalsPerSecond) {
    EXPECT_EQ(IncomeText(), "$0/s") << "before the first sample";
    // The value is rounded to two decimals and trailing zeros are dropped: 0.999 becomes 1.00 and
    // reads 1, 0.004 becomes 0.00 and reads 0, and 12.5 keeps its one decimal. Thousands get no
    // separator.
    const struct {
        float value;
        const char* shown;
    } rows[] = {{0, "$0/s"},      {12, "$12/s"},          {12.5f, "$12.5/s"}, {3.14159f, "$3.14/s"},
                {0.999f, "$1/s"}, {1234.5f, "$1234.5/s"}, {0.004f, "$0/s"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        IncomeRate::OnIncomeRateUpdated.Raise(row.value); // how the estimate publishes a sample
        EXPECT_EQ(IncomeText(), row.shown);
    }
}

TEST_F(HudTest, EveryPressAndReleaseOfTheInputSurfaceReachesTheInputManagerOnce) {
    int downs = 0;
    int ups = 0;
    // The subscriptions are declared after the counters, so they are destroyed before the
    // variables their handlers refer to.
    bt_test::Subscription<engine::Vec2> down{InputManager::OnInputDown, [&](engine::Vec2) { ++downs; }};
    bt_test::Subscription<> up{InputManager::OnInputUp, [&] { ++ups; }};
    // The centre and two opposite corners of a 540 by 960 screen, to show that the surface reaches
    // across all of it.
    const engine::Vec2 spots[] = {{10, 10}, {270, 480}, {530, 950}};
    for (int i = 0; i < 3; ++i) {
        play.input.PushPointerButton(true, spots[i]);
        play.Frames(2);
        EXPECT_EQ(downs, i + 1);
        // The release count must still be the old one while the button is held, even after two
        // frames.
        EXPECT_EQ(ups, i);
        play.input.PushPointerButton(false, spots[i]);
        play.Frames(2);
        EXPECT_EQ(ups, i + 1);
    }
}

TEST_F(HudTest, WorldPositionsMapToCanvasUnitsFromTheScreenCentre) {
    engine::Camera& camera = play.Camera();
    // A point straight ahead of the camera projects to the middle of the screen, which is the
    // origin of the canvas positions.
    const engine::Vec3 centre = camera.transform().Position() + camera.transform().Forward() * 10.0f;
    const engine::Vec2 atCentre = hud->WorldToUIPosition(centre);
    EXPECT_NEAR(atCentre.x, 0, 1e-3);
    EXPECT_NEAR(atCentre.y, 0, 1e-3);

    hud->m_Canvas->ScaleFactor(2); // the bare HUD has no scaler of its own to overrule it
    hud->gameObject().GetComponent<engine::CanvasScaler>()->Enabled(false);
    const engine::Vec3 world = centre + camera.transform().Right() * 1.0f + camera.transform().Up() * 0.5f;
    const engine::Vec3 screen = camera.WorldToScreenPoint(world);
    const engine::Vec2 ui = hud->WorldToUIPosition(world);
    // Subtracting half the screen size, 270 by 480, moves the origin to the centre, and dividing
    // by the scale factor turns pixels into canvas units. At factor 2, screen x 370 gives (370 -
    // 270) / 2 = 50.
    EXPECT_NEAR(ui.x, (screen.x - 270) / hud->m_Canvas->ScaleFactor(), 1e-3);
    EXPECT_NEAR(ui.y, (screen.y - 480) / hud->m_Canvas->ScaleFactor(), 1e-3);
    // The expected values above come from the camera's own projection, so the signs are checked
    // separately: right and up are positive.
    EXPECT_GT(ui.x, 0);
    EXPECT_GT(ui.y, 0);
}

TEST_F(HudTest, OpenAndCloseFadeTheWholeOverlayOrSetItAtOnce) {
    engine::CanvasGroup& group = *hud->m_CanvasGroup;
    // No frame runs before the check, so the alpha has to be set within the call.
    hud->Close(false);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    hud->Open(true);
    play.Frames(3);
    EXPECT_GT(group.Alpha(), 0);
    EXPECT_LT(group.Alpha(), 1) << "still fading in";
    hud->Close(true); // kills the fade in and fades out from where it is
    // The duration in seconds becomes frames at 60 per second, and two more cover the fraction
    // lost in the cast: 0.5 s would give 32.
    play.Frames(static_cast<int>(play.env.config->Menus.ScreenFadeOutDuration * 60) + 2);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    // Both calls come before the next frame, so the fade is replaced before the world has stepped
    // it.
    hud->Open(true);
    hud->Open(false);
    play.Frames(30);
    EXPECT_FLOAT_EQ(group.Alpha(), 1) << "an open at once is not overwritten by the fade it replaced";
}

TEST(ProgressBarTest, FillsToTheProgressOrToWhatIsLeftWhenInverted) {
    bt_test::CoreTestWorld env;
    auto& object = env.Scene().CreateGameObject("ProgressBar");
    auto& bar = *object.AddComponent<ProgressBar>();
    auto& image = *env.Scene().CreateGameObject("Fill", &object).AddComponent<engine::Image>();
    // The bar is built without a layout here, so the test has to give it its image.
    bar.ProgressBarImage = &image;
    const struct {
        bool invert;
        float progress, fill;
    } rows[] = {{false, 0.25f, 0.25f}, {true, 0.25f, 0.75f}, {false, 1, 1}, {true, 1, 0}, {true, 0, 1}};
    // One bar goes through all the rows, so the invert flag must be read on each SetProgress.
    // Inverted, the fill is 1 minus the progress: 0.25 gives 0.75.
    for (const auto& row : rows) {
        bar.InvertProgress = row.invert;
        bar.SetProgress(row.progress);
        EXPECT_FLOAT_EQ(image.FillAmount(), row.fill) << row.invert << " " << row.progress;
    }
    bar.Close();
    EXPECT_FALSE(object.ActiveSelf());
    // Open is called while the bar's own object is inactive, so it must work without the object
    // being updated.
    bar.Open();
    EXPECT_TRUE(object.ActiveSelf());
}

} // namespace
