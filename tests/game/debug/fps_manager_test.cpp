// The frame-rate meter: readings per 0.2 s window of game time, the per-level average over the
// windows that end while playing, and the FPS display's toggle.
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsManagerBase.h"
#include "game/boot/Managers.h"
#include "game/core/GameManager.h"
#include "game/debug/FPSCounterVisualizer.h"
#include "game/debug/FPSManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"
#include "tests/game/debug/GameFlowManagers.h"

namespace {

using namespace CorvaneSDKSlim;

// Steps the frame-rate meter through exact numbers of frames and compares its figures with values
// worked out by hand. The meter publishes through static fields, so the fixture zeroes the level
// figures before it builds the managers, or one test would see another's counts. Level starts and
// ends go through the game manager, whose state decides whether a finished window counts for the
// level. At 60 frames a second a window closes on its 13th frame, since 12 frames make only 0.2 s
// and the limit must be exceeded.
struct FPSMeterTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    GameManager* gm = nullptr;
    FPSManager* meter = nullptr;

    FPSMeterTest() {
        // Class-wide, as the analytics read them: a test starts them afresh.
        FPSManager::FPSTicksLastUpdate = FPSManager::FPSTickPreviousLevel =
            FPSManager::FPSAveragePreviousLevel = 0;
        auto& scene = env.Scene();
        scene.BeginBatch();
        gm = &bt_test::MakeGameFlowManagers<GameManager>(scene);
        meter = scene.CreateGameObject("FPSManager").AddComponent<FPSManager>();
        scene.EndBatch();
    }
};

TEST_F(FPSMeterTest, ASteady60ReadsSixtyAndOnlyWindowsEndingWhilePlayingCountForTheLevel) {
    env.world->Frames(13); // the first window ends once more than 0.2 s have passed
    EXPECT_EQ(FPSManager::FPSAverageLastUpdate, 60);
    // Frame 60 in total: windows have closed at frames 13, 26, 39 and 52, and eight frames of the
    // next have passed.
    env.world->Frames(47);
    EXPECT_EQ(FPSManager::FPSAverageLastUpdate, 60);
    EXPECT_EQ(FPSManager::FPSTickPreviousLevel, 0) << "idle: no level windows";

    gm->StartGame();
    EXPECT_EQ(FPSManager::FPSAveragePreviousLevel, 0) << "a level start clears the level's figures";
    env.world->Frames(65); // five windows of 13 frames
    EXPECT_EQ(FPSManager::FPSTickPreviousLevel, 5);
    EXPECT_EQ(FPSManager::FPSAveragePreviousLevel, 60);

    gm->LevelCompleted();
    // Long enough for five more windows, which would raise the tick count to 10 if they still
    // counted.
    env.world->Frames(65);
    EXPECT_EQ(FPSManager::FPSTickPreviousLevel, 5) << "finished: the level's average stays";
    ASSERT_TRUE(AnalyticsManagerBase::FrameRateSource) << "the analytics read the meter";
    const FrameRateReadings told = AnalyticsManagerBase::FrameRateSource();
    EXPECT_EQ(told.FPSAveragePreviousLevel, 60);
    EXPECT_EQ(told.FPSTickPreviousLevel, 5);
    // Disabling the meter also withdraws the function it gave the analytics, so they no longer
    // call into it.
    meter->gameObject().SetActive(false);
    EXPECT_FALSE(AnalyticsManagerBase::FrameRateSource);
}

TEST_F(FPSMeterTest, TheMeterRunsOnGameTimeSoSlowingTheGameRaisesTheReading) {
    env.world->Time().TimeScale(0.5f);
    // Each frame now adds 1/120 s of game time, so 24 frames make 0.2 s and the window closes on
    // the 25th: 25 frames over 25/120 s read 120.
    env.world->Frames(60);
    EXPECT_EQ(FPSManager::FPSAverageLastUpdate, 120);
}

TEST_F(FPSMeterTest, TheFPSToggleShowsWithTheSwitchAndFlipsTheDisplay) {
    auto& scene = env.Scene();
    scene.BeginBatch();
    auto& root = scene.CreateGameObject("FPS Counter");
    auto* toggle = scene.CreateGameObject("ToggleButton", &root).AddComponent<engine::Button>();
    auto& display = scene.CreateGameObject("FPSObject", &root);
    display.AddComponent<engine::Text>();
    display.AddComponent<FPSCounterText>();
    // Gets no references from the test, so it must find the button and the display among the
    // objects built above.
    root.AddComponent<FPSCounterVisualizer>();
    scene.EndBatch();
    DebugVariablesEditor& debug = env.config->Debug;
    debug.m_DebugMode = debug.m_ShowFPSCounter = true;
    // One whole window, so the text has a reading of 60 to show.
    env.world->Frames(13);
    EXPECT_EQ(toggle->gameObject().ActiveSelf(), kIsDevelopmentBuild);
    if (!kIsDevelopmentBuild)
        return;
    EXPECT_EQ(display.GetComponent<engine::Text>()->GetText(), "FPS 60");
    toggle->OnClick.Raise();
    EXPECT_FALSE(display.ActiveSelf());
    toggle->OnClick.Raise();
    EXPECT_TRUE(display.ActiveSelf());
    // The display was just switched back on, so its going dark below comes from this switch and
    // not from an earlier click.
    debug.m_ShowFPSCounter = false;
    env.world->Frame();
    EXPECT_FALSE(toggle->gameObject().ActiveSelf());
    EXPECT_FALSE(display.ActiveSelf()) << "the display goes with its toggle";
}

} // namespace
