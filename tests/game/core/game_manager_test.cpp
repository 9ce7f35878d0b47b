// The game state machine: every transition, the continue rules, resets and their tween rule, pause,
// the screen-size check and the debug simulate operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/boot/GameStartup.h"
#include "game/boot/Managers.h"
#include "game/config/DebugVariablesEditor.h"
#include "game/core/GameManager.h"
#include "game/core/TweenIDs.h"
#include "game/menus/MenuManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"
#include "tests/game/menus/MenuTestScreens.h"

namespace {

using namespace CorvaneSDKSlim;
using Log = std::vector<std::string>;
using GMB = GameManagerV1::GameManagerBase;

// Opens the protected operations to the test.
class TestGameManager : public GameManager {
public:
    using GameManager::LevelFailed;
    using GameManager::LevelFailedNoContinue;
    using GameManager::LevelLoaded;
    using GMB::KillAllTweensWithExclusionsList;
    using GMB::SimulateLevelCompleted;
    using GMB::SimulateLevelFailed;
    using GMB::SimulateLevelFailedWithRevive;
    using GMB::SimulateNextLevel;
    using GMB::SimulatePrevLevel;
    using GMB::SimulateResetGame;
    using GMB::SimulateResetLevel;
};

// Writes ads calls into the same log as the analytics calls and the events, so a test can compare
// the order across all three. The overrides use the log pointer without a check, so it must be set
// before the game manager makes its first call.
class RecordingAds : public AdsManager {
public:
    Log* log = nullptr;
    void LevelLoaded() override { log->push_back("Ads.LevelLoaded"); }
    void LevelCompleted() override { log->push_back("Ads.LevelCompleted"); }
    void LevelFailed() override { log->push_back("Ads.LevelFailed"); }
};

// The analytics counterpart of RecordingAds. It shares that log and needs its pointer set just as
// early.
class RecordingAnalytics : public AnalyticsManager {
public:
    Log* log = nullptr;
    void LevelLoaded() override { log->push_back("Analytics.LevelLoaded"); }
    void LevelStarted() override { log->push_back("Analytics.LevelStarted"); }
    void LevelCompleted() override { log->push_back("Analytics.LevelCompleted"); }
    void LevelFailed() override { log->push_back("Analytics.LevelFailed"); }
    void LevelContinued() override { log->push_back("Analytics.LevelContinued"); }
};

// Builds a small manager tree by hand, with recording ads and analytics in place of the real ones,
// and subscribes to the game manager's class-wide events. Tests drive gm directly, then compare
// its state, the storage counters, the requested screens and the log. No frame is run here, so
// each test decides when the first load happens.
struct GameManagerTest : ::testing::Test {
    // Declared before env, so it is destroyed after the world whose recorders point at it. The
    // subscriptions are declared later and go first, which unhooks the callbacks while everything
    // they use still exists.
    Log log;
    bt_test::CoreTestWorld env;
    TestGameManager* gm = nullptr;
    StorageManager* storage = nullptr;
    MenuManager* menus = nullptr;
    // The screens game flow opened, in order.
    std::vector<std::string> requested;
    // Held by pointer because a Subscription can be neither copied nor moved, which a growing
    // vector would require.
    std::vector<std::unique_ptr<bt_test::Subscription<>>> subs;
    std::unique_ptr<bt_test::Subscription<int, int>> screenSub;

    GameManagerTest() {
        auto& scene = env.Scene();
        scene.BeginBatch();
        auto& root = scene.CreateGameObject("Managers");
        auto* registry = root.AddComponent<Managers>();
        storage = scene.CreateGameObject("Storage", &root).AddComponent<StorageManager>();
        // The pointer is set inside the batch and before any frame, so the recorder is ready for
        // the first load.
        scene.CreateGameObject("Analytics", &root).AddComponent<RecordingAnalytics>()->log = &log;
        scene.CreateGameObject("Ads", &root).AddComponent<RecordingAds>()->log = &log;
        scene.CreateGameObject("Remote", &root).AddComponent<RemoteSettingsManager>();
        gm = scene.CreateGameObject("GameManager", &root).AddComponent<TestGameManager>();
        // Called once all the managers under the root exist, since the tests reach them through
        // the registry, as MaxContinue does with RemoteSettings.
        registry->Reset();
        menus = scene.CreateGameObject("Menus").AddComponent<MenuManager>();
        scene.EndBatch();
        bt_test::MakeScreens(scene,
                             {"Screen_LevelCompleted", "Screen_LevelFailedwithRevive", "Screen_LevelFailed"},
                             &requested);

        // These events belong to the class and not to gm, so the subscriptions have to be removed
        // with the fixture or they would reach into the next test.
        Watch(GMB::OnLevelLoaded, "OnLevelLoaded");
        Watch(GMB::OnLevelStarted, "OnLevelStarted");
        Watch(GMB::OnLevelCompleted, "OnLevelCompleted");
        Watch(GMB::OnLevelFailed, "OnLevelFailed");
        Watch(GMB::OnLevelFailedNoContinue, "OnLevelFailedNoContinue");
        Watch(GMB::OnLevelContinue, "OnLevelContinue");
        Watch(GMB::OnLevelReset, "OnLevelReset");
        Watch(GMB::OnGameReset, "OnGameReset");
        Watch(GMB::OnGamePause, "OnGamePause");
        Watch(GMB::OnGameUnPause, "OnGameUnPause");
        // This event carries the new size, so it needs a subscription type of its own. The size
        // goes into the log text, for example "OnScreenChanged 960x540".
        screenSub =
            std::make_unique<bt_test::Subscription<int, int>>(GMB::OnScreenChanged, [this](int w, int h) {
                log.push_back("OnScreenChanged " + std::to_string(w) + "x" + std::to_string(h));
            });
    }

    // The name is taken by value and copied into the callback, which runs long after this call has
    // returned.
    void Watch(engine::Event<>& e, std::string name) {
        subs.push_back(std::make_unique<bt_test::Subscription<>>(e, [this, name] { log.push_back(name); }));
    }
    void MaxContinue(int n) {
        // Sets how many continues GameOver(false) may offer. The game manager weighs this against
        // CurrContinueAmount, the number already used.
        Managers::Instance().RemoteSettings->FirebaseRemoteConfig.MaxContinueAmount.Value(n);
    }
    // Returns the log and empties it in one step, so each call gives only what was recorded since
    // the last one. Calling it without using the result discards setup noise.
    Log Take() { return std::exchange(log, {}); }
};

TEST_F(GameManagerTest, CreationLeavesIdleWithCountersZeroAnd60FpsAndResumesAtTheHighestLevel) {
    EXPECT_EQ(gm->GameState, eGameState::Idle);
    EXPECT_EQ(gm->CurrContinueAmount, 0);
    EXPECT_EQ(env.world->Time().TargetFrameRate(), 60);
    EXPECT_EQ(storage->CurrentLevel(), storage->HighScoreLevel());
    EXPECT_EQ(gm->m_OriginalRes,
              std::make_pair(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight));
    EXPECT_TRUE(log.empty()) << "nothing is raised before the first frame";
    env.world->Frame();
    // The managers are told before the event is raised, with ads ahead of analytics. The exact
    // comparison also shows that nothing else happens in the first frame.
    EXPECT_EQ(Take(), (Log{"Ads.LevelLoaded", "Analytics.LevelLoaded", "OnLevelLoaded"}))
        << "first frame loads";
    EXPECT_EQ(gm->GameState, eGameState::Idle) << "loading does not change the state";
}

// The debug record sits below the game manager and asks for the default frame rate through an event.
TEST_F(GameManagerTest, SwitchingLowFpsEmulationOffRestoresTheDefaultFrameRate) {
    struct Case {
        const char* name;
        bool emulate;
        int expected;
    };
    // Emulation has an effect only in a development build. Elsewhere the second case expects 60
    // even though both flags are on.
    const Case cases[] = {{"emulation off", false, 60},
                          {"emulation on", true, kIsDevelopmentBuild ? 20 : 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at the low rate, so a case that expects 60 passes only if the change really
        // restores it.
        env.world->Time().TargetFrameRate(20);
        DebugVariablesEditor debug;
        debug.m_DebugMode = debug.m_EmulateLowFPS = c.emulate;
        // Called by hand because writing the fields directly does not run the change handler.
        debug.OnEmulateLowFPSChange();
        EXPECT_EQ(env.world->Time().TargetFrameRate(), c.expected);
    }
}

// Each row: the state set before, the operation, the state after and what it tells and raises.
struct Transition {
    const char* name;
    eGameState from;
    std::function<void(TestGameManager&)> op;
    eGameState to;
    // The complete log in order, manager calls and events alike. An extra entry fails the row just
    // as a missing one does.
    Log told;
};

TEST_F(GameManagerTest, TransitionTable) {
    // Some rows show where an operation does not look at the state: StartGame also works from
    // Finished, and the pause operations raise their event even when the state stays put. Only
    // Playing becomes Paused here, and only Paused goes back to Playing. The RaiseOn rows raise
    // the event alone, with no manager call and no change of state.
    const std::vector<Transition> rows = {
        {"StartGame",
         eGameState::Idle,
         [](auto& g) { g.StartGame(); },
         eGameState::Playing,
         {"Analytics.LevelStarted", "OnLevelStarted"}},
        {"StartGame from Finished",
         eGameState::Finished,
         [](auto& g) { g.StartGame(); },
         eGameState::Playing,
         {"Analytics.LevelStarted", "OnLevelStarted"}},
        {"LevelCompleted",
         eGameState::Playing,
         [](auto& g) { g.LevelCompleted(); },
         eGameState::Finished,
         {"Analytics.LevelCompleted", "Ads.LevelCompleted", "OnLevelCompleted"}},
        {"GameOver with a continue left",
         eGameState::Playing,
         [](auto& g) { g.GameOver(false); },
         eGameState::GamePreOver,
         {"OnLevelFailed"}},
        {"GameOver forced",
         eGameState::Playing,
         [](auto& g) { g.GameOver(true); },
         eGameState::GameOver,
         {"Analytics.LevelFailed", "Ads.LevelFailed", "OnLevelFailedNoContinue"}},
        {"LevelContinue",
         eGameState::GamePreOver,
         [](auto& g) { g.LevelContinue(); },
         eGameState::Playing,
         {"Analytics.LevelContinued", "OnLevelContinue"}},
        {"ResetGame",
         eGameState::GameOver,
         [](auto& g) { g.ResetGame(); },
         eGameState::Idle,
         {"OnGameReset", "Ads.LevelLoaded", "Analytics.LevelLoaded", "OnLevelLoaded"}},
        {"ResetLevel",
         eGameState::Playing,
         [](auto& g) { g.ResetLevel(); },
         eGameState::Idle,
         {"OnLevelReset", "Ads.LevelLoaded", "Analytics.LevelLoaded", "OnLevelLoaded"}},
        {"PauseGame while Playing",
         eGameState::Playing,
         [](auto& g) { g.PauseGame(); },
         eGameState::Paused,
         {"OnGamePause"}},
        {"PauseGame while Idle",
         eGameState::Idle,
         [](auto& g) { g.PauseGame(); },
         eGameState::Idle,
         {"OnGamePause"}},
        {"UnPauseGame while Paused",
         eGameState::Paused,
         [](auto& g) { g.UnPauseGame(); },
         eGameState::Playing,
         {"OnGameUnPause"}},
        {"UnPauseGame while Finished",
         eGameState::Finished,
         [](auto& g) { g.UnPauseGame(); },
         eGameState::Finished,
         {"OnGameUnPause"}},
        {"RaiseOnLevelCompleted",
         eGameState::Playing,
         [](auto& g) { g.RaiseOnLevelCompleted(); },
         eGameState::Playing,
         {"OnLevelCompleted"}},
        {"RaiseOnLevelContinue",
         eGameState::GameOver,
         [](auto& g) { g.RaiseOnLevelContinue(); },
         eGameState::GameOver,
         {"OnLevelContinue"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The state is written directly, so a row does not depend on the operations that would
        // normally lead there.
        gm->GameState = row.from;
        // With no continue used and one allowed, the unforced GameOver row reaches GamePreOver.
        // Resetting this for each row keeps the count from LevelContinue out of the rows after it.
        gm->CurrContinueAmount = 0;
        MaxContinue(1);
        // Drops whatever the previous row or this setup left in the log.
        Take();
        row.op(*gm);
        EXPECT_EQ(gm->GameState, row.to);
        EXPECT_EQ(Take(), row.told);
    }
}

TEST_F(GameManagerTest, CountersAndLevelMoveWithEachEnding) {
    // Completing level 3 stores 4 as the next level. The forced failure that follows counts as a
    // game over and leaves the 4 alone.
    storage->CurrentLevel(3);
    gm->StartGame();
    gm->LevelCompleted();
    EXPECT_EQ(storage->GameWonSessionAttempts(), 1);
    EXPECT_EQ(storage->CurrentLevel(), 4) << "completing level n loads n + 1 next";
    EXPECT_EQ(requested, (std::vector<std::string>{"Screen_LevelCompleted"}));
    gm->StartGame();
    gm->GameOver(true);
    EXPECT_EQ(storage->GameOverSessionAttempts(), 1);
    EXPECT_EQ(storage->CurrentLevel(), 4) << "a failure keeps the level";
}

TEST_F(GameManagerTest, NoContinuesAllowedGoesStraightToFinalFailure) {
    // With no continues allowed, even an unforced GameOver is final, and the revive screen is
    // never requested.
    MaxContinue(0);
    gm->StartGame();
    gm->GameOver(false);
    EXPECT_EQ(gm->GameState, eGameState::GameOver);
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "Screen_LevelFailedwithRevive"), 0);
    EXPECT_EQ(requested, (std::vector<std::string>{"Screen_LevelFailed"}));
}

TEST_F(GameManagerTest, OneContinueAllowsOneReviveThenFailsForGood) {
    // One is allowed and none used, so the first failure offers a revive. LevelContinue raises the
    // used count to 1, which reaches the limit, so the second failure is final.
    MaxContinue(1);
    gm->StartGame();
    gm->GameOver(false);
    EXPECT_EQ(gm->GameState, eGameState::GamePreOver);
    EXPECT_EQ(requested.back(), "Screen_LevelFailedwithRevive");
    gm->LevelContinue();
    EXPECT_EQ(gm->CurrContinueAmount, 1);
    gm->GameOver(false);
    EXPECT_EQ(gm->GameState, eGameState::GameOver);
    // A new start gives the continue back.
    gm->StartGame();
    EXPECT_EQ(gm->CurrContinueAmount, 0);
}

TEST_F(GameManagerTest, DecliningTheReviveResetsAtOnceWhileTheReviveScreenIsOpen) {
    gm->StartGame();
    gm->GameOver(false);
    // GameOver looks for this name among the opened screens to tell a declined revive from an
    // ordinary final failure. It is added by hand because no frames run here.
    menus->OpenedScreens.push_back("Screen_LevelFailedwithRevive"); // its fade-in has finished
    // Forgets the revive screen requested by the first GameOver, so the check below covers only
    // the decline.
    requested.clear();
    Take();
    gm->GameOver(true); // the revive screen's decline
    // The state is Idle and not GameOver because the decline runs straight on into a reset, which
    // loads the level again.
    EXPECT_EQ(gm->GameState, eGameState::Idle);
    EXPECT_TRUE(requested.empty()) << "the level-failed screen does not open";
    const Log told = Take();
    EXPECT_EQ(std::count(told.begin(), told.end(), "OnGameReset"), 1);
    EXPECT_EQ(told.back(), "OnLevelLoaded");
}

TEST_F(GameManagerTest, TheMenuSettingAlwaysOpensTheLevelFailedScreen) {
    // The same open revive screen as in the decline test, but with this setting on the final
    // failure stays in GameOver and shows its own screen instead of resetting.
    env.config->Menus.OpenLevelFailedScreenAfterReviveScreen = true;
    menus->OpenedScreens.push_back("Screen_LevelFailedwithRevive");
    gm->StartGame();
    gm->GameOver(true);
    EXPECT_EQ(gm->GameState, eGameState::GameOver);
    EXPECT_EQ(requested, (std::vector<std::string>{"Screen_LevelFailed"}));
}

TEST_F(GameManagerTest, ResetsKillEveryTweenButTheExcludedIdsWithoutCompleting) {
    // The same three ids open the tween list below in the same order, which is why the check there
    // can use the index: 0 to 2 survive and 3 and 4 are killed.
    const std::vector<int> excluded{TweenIDs::RateUsRays, TweenIDs::NoKillOnReset, TweenIDs::Example};
    EXPECT_EQ(excluded, (std::vector<int>{-100, -90, 1}));
    // Both resets go through the same checks by way of member pointers, each with its own new
    // tweens.
    for (auto reset : {&GMB::ResetGame, &GMB::ResetLevel}) {
        int completed = 0;
        std::vector<engine::Tween> tweens;
        // Two tweens are expected to die: the one with the Default id and the one marked as having
        // no id. Lacking an id does not protect a tween.
        for (int id : {TweenIDs::RateUsRays, TweenIDs::NoKillOnReset, TweenIDs::Example, TweenIDs::Default,
                       engine::kNoTweenId})
            tweens.push_back(env.tweens->DelayedCall(100, [&completed] { ++completed; }).SetId(id));
        // Any value other than 1 would do; it makes the restored time scale visible.
        env.world->Time().TimeScale(2);
        (gm->*reset)();
        EXPECT_EQ(env.world->Time().TimeScale(), 1) << "a reset restores the time scale";
        for (size_t i = 0; i < tweens.size(); ++i)
            EXPECT_EQ(tweens[i].IsActive(), i < 3) << "tween " << i;
        // Removes the three survivors too, so the next pass starts empty. The frame after it gives
        // any wrongly completed callback a chance to run before the count is checked.
        env.tweens->KillAll();
        env.world->Frame();
        EXPECT_EQ(completed, 0) << "killed tweens do not jump to their end";
    }
    const auto ids = TweenIDs::IdsToExcludeFromGameReset();
    // Equal data pointers mean that both calls refer to one stored list and not to a fresh copy
    // each time.
    EXPECT_EQ(ids.data(), TweenIDs::IdsToExcludeFromGameReset().data()) << "built once, then kept";
    EXPECT_EQ(std::find(ids.begin(), ids.end(), TweenIDs::Default), ids.end()) << "Default is not excluded";
}

TEST_F(GameManagerTest, WithoutATweenSystemTheResetsStillRun) {
    // Runs in the fixture's world, which is not the current one during the call below. It must
    // survive, since the kill may only look at the current world.
    auto running = env.tweens->DelayedCall(100, [] {});
    {
        engine::World plain; // current while it lives, and it has no tween system
        // Must return quietly when the current world has no tween system to ask.
        gm->KillAllTweensWithExclusionsList();
    }
    EXPECT_TRUE(running.IsActive());
}

TEST_F(GameManagerTest, AScreenSizeChangeIsRaisedOnceInTheFrameItIsSeen) {
    // Uses up the first frame with its load entries, so that the log holds only screen events from
    // here on.
    env.world->Frame();
    Take();
    env.world->Frames(3);
    EXPECT_TRUE(Take().empty()) << "no change, no event";
    engine::Screen::Size(960, 540);
    // Three frames but a single entry: the first one stores the new size in m_OriginalRes, and the
    // next two find no difference.
    env.world->Frames(3);
    EXPECT_EQ(Take(), (Log{"OnScreenChanged 960x540"}));
    EXPECT_EQ(gm->m_OriginalRes, std::make_pair(960, 540));
    engine::Screen::Size(960, 600); // only the height changes
    env.world->Frame();
    EXPECT_EQ(Take(), (Log{"OnScreenChanged 960x600"}));
}

TEST_F(GameManagerTest, SimulateOperationsStartALevelFirstWhenNoneIsPlaying) {
    storage->CurrentLevel(2);
    // The state is Idle, so the operation first resets, loads and starts a level, and only then
    // completes it. That is why the log runs through a whole round, from OnGameReset to
    // OnLevelCompleted.
    gm->SimulateLevelCompleted();
    EXPECT_EQ(Take(), (Log{"OnGameReset", "Ads.LevelLoaded", "Analytics.LevelLoaded", "OnLevelLoaded",
                           "Analytics.LevelStarted", "OnLevelStarted", "Analytics.LevelCompleted",
                           "Ads.LevelCompleted", "OnLevelCompleted"}));
    EXPECT_EQ(gm->GameState, eGameState::Finished);

    MaxContinue(0);
    // Raises the configured maximum from 0 to 1 itself, because GameOver would otherwise go
    // straight to the final failure.
    gm->SimulateLevelFailedWithRevive();
    EXPECT_EQ(Managers::Instance().RemoteSettings->FirebaseRemoteConfig.MaxContinueAmount.Value(), 1);
    EXPECT_EQ(gm->GameState, eGameState::GamePreOver)
        << "the revive offer opens even with no continues configured";

    gm->SimulateLevelFailed();
    EXPECT_EQ(gm->GameState, eGameState::GameOver) << "already playing: fails at once";
}

TEST_F(GameManagerTest, SimulateLevelStepsKeepTheFirstLevelAsFloor) {
    // The steps go from 2 to 1, stay at 1 because of the floor, then go back up to 2.
    storage->CurrentLevel(2);
    gm->SimulatePrevLevel();
    EXPECT_EQ(storage->CurrentLevel(), 1);
    gm->SimulatePrevLevel();
    EXPECT_EQ(storage->CurrentLevel(), 1) << "never below DefaultStartlevel";
    gm->SimulateNextLevel();
    EXPECT_EQ(storage->CurrentLevel(), 2);
    EXPECT_EQ(gm->GameState, eGameState::Idle);
    EXPECT_TRUE(AdsManager::Instance().m_WasDebugKeyPressed);

    // Discards the entries from the level steps, so the search below can only find the
    // OnLevelReset of this call.
    Take();
    gm->SimulateResetLevel();
    const Log told = Take();
    EXPECT_EQ(told.back(), "OnLevelLoaded");
    EXPECT_NE(std::find(told.begin(), told.end(), "OnLevelReset"), told.end());
    EXPECT_EQ(gm->GameState, eGameState::Idle);
}

TEST(GameManagerRestartTest, ARestartResumesAtTheHighestLevelReached) {
    {
        // The inner scope tears the first world down and unregisters its configuration before the
        // second one registers its own. Both use class-wide state, so the two must not overlap.
        bt_test::CoreTestWorld first;
        CorvaneSDKSlim::BuildStartupScene(*first.world);
        EXPECT_EQ(StorageManager::Instance().CurrentLevel(), 1) << "a first run starts at level 1";
    }

    bt_test::CoreTestWorld next;
    auto& scene = next.Scene();
    scene.BeginBatch();
    auto& root = scene.CreateGameObject("Managers");
    auto* registry = root.AddComponent<Managers>();
    auto* saved = scene.CreateGameObject("Storage", &root).AddComponent<StorageManager>();
    // Each CoreTestWorld has its own in-memory store, so nothing carries over from the first run
    // and the value is written by hand. It must be there before EndBatch, because no frame runs
    // here and the level is already expected to be 5 once the batch has ended.
    saved->HighScoreLevel(5); // what the store holds
    scene.CreateGameObject("GameManager", &root).AddComponent<GameManager>();
    registry->Reset();
    scene.EndBatch();
    EXPECT_EQ(saved->CurrentLevel(), 5);
}

} // namespace
