// The debug shortcut hub: every action reaches its game-flow operation, the debug gates, the key
// combinations read from the keyboard, and the game-loop debug buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/boot/Managers.h"
#include "game/config/DebugVariablesEditor.h"
#include "game/core/GameManager.h"
#include "game/debug/GameLoopDebugButton.h"
#include "game/debug/GameLoopDebugButtonManager.h"
#include "game/debug/ShortcutsActions.h"
#include "game/debug/ShortcutsManager.h"
#include "game/menus/MenuManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"
#include "tests/game/debug/GameFlowManagers.h"
#include "tests/game/menus/MenuTestScreens.h"

namespace {

using namespace CorvaneSDKSlim;
using Calls = std::vector<std::string>;

// Notes which simulate operation the hub reached instead of running it.
class SimulateRecorder : public GameManager {
public:
    // Owned by the fixture and used unchecked by each override, so it must be set before an action
    // can reach this manager.
    Calls* calls = nullptr;

protected:
    void SimulateLevelCompleted() override { calls->push_back("SimulateLevelCompleted"); }
    void SimulateLevelFailedWithRevive() override { calls->push_back("SimulateLevelFailedWithRevive"); }
    void SimulateLevelFailed() override { calls->push_back("SimulateLevelFailed"); }
    void SimulatePrevLevel() override { calls->push_back("SimulatePrevLevel"); }
    void SimulateNextLevel() override { calls->push_back("SimulateNextLevel"); }
    void SimulateResetLevel() override { calls->push_back("SimulateResetLevel"); }
    void SimulateResetGame() override { calls->push_back("SimulateResetGame"); }
};

// Puts the build kind back whatever a test made it act as.
struct ShippingRehearsal {
    ~ShippingRehearsal() { DebugVariablesEditorBase::ActAsShippingBuild(false); }
};

// Builds the hub, the recording game manager and the menus in one batch, then adds the screens.
// Outside a development build the constructor returns early and gm, hub and input stay null, which
// SetUp makes harmless by skipping the test.
struct ShortcutsTest : ::testing::Test {
    // This and opened are declared before env, so they outlive the world whose objects hold
    // pointers to them.
    Calls calls;
    std::vector<std::string> opened;
    // Its destructor restores the build kind even when a failed assertion leaves the test early,
    // so the class-wide setting does not carry over into the next test.
    ShippingRehearsal rehearsal;
    bt_test::CoreTestWorld env;
    SimulateRecorder* gm = nullptr;
    ShortcutsManager* hub = nullptr;
    engine::InputSystem* input = nullptr;

    // The default serves the tests that need a consent screen; a derived fixture passes another
    // list to build a world without one.
    explicit ShortcutsTest(std::vector<std::string> screens = {"Screen_GDPR"}) {
        if (!kIsDevelopmentBuild)
            return;
        env.config->Debug.m_DebugMode = true;
        input = &env.world->AddSystem<engine::InputSystem>();
        auto& scene = env.Scene();
        scene.BeginBatch();
        hub = scene.CreateGameObject("ShortcutsManager").AddComponent<ShortcutsManager>();
        gm = &bt_test::MakeGameFlowManagers<SimulateRecorder>(scene);
        // Set inside the batch, before the manager wakes and can be called through the hub.
        gm->calls = &calls;
        scene.CreateGameObject("Menus").AddComponent<MenuManager>();
        scene.EndBatch();
        bt_test::MakeScreens(scene, screens, &opened);
        env.world->Frame();
    }
    // Skipping in SetUp keeps the test body from running, so the null pointers are not used.
    void SetUp() override {
        if (!kIsDevelopmentBuild)
            GTEST_SKIP() << "debug shortcuts exist only in development builds";
    }
    // Returns the calls noted since the last Take and leaves the list empty, so each check sees
    // only its own trigger.
    Calls Take() { return std::exchange(calls, {}); }
};

TEST_F(ShortcutsTest, EachGameLoopActionReachesItsSimulateOperation) {
    using A = ShortcutsActions;
    const std::pair<const char*, const char*> cases[] = {
        {A::LevelComplete, "SimulateLevelCompleted"},
        {A::LevelFailedWithRevive, "SimulateLevelFailedWithRevive"},
        {A::LevelFailed, "SimulateLevelFailed"},
        {A::PrevLevel, "SimulatePrevLevel"},
        {A::NextLevel, "SimulateNextLevel"},
        {A::ResetLevel, "SimulateResetLevel"},
        {A::ResetGame, "SimulateResetGame"}};
    for (const auto& [action, operation] : cases) {
        SCOPED_TRACE(action);
        hub->TriggerShortcut(action);
        // Compares the whole list, so an action that also ran a second operation would fail.
        EXPECT_EQ(Take(), (Calls{operation}));
    }
    // Covers a name that is no action, an empty one, one in the wrong letter case, and two defined
    // actions that reach none of the recorded operations.
    for (const char* nothing : {"Undefined", "", "level complete", A::EditorPauseToggle, A::CollectRubber}) {
        hub->TriggerShortcut(nothing);
        EXPECT_TRUE(Take().empty()) << '"' << nothing << "\" runs nothing";
    }
}

TEST_F(ShortcutsTest, TheHubForgetsTheCallbacksWhenDisabledAndGetsThemBackWhenTheGameManagerIsEnabled) {
    // Disabling drops the callbacks, and enabling the hub again does not ask for them, so the next
    // trigger finds nothing to run.
    hub->gameObject().SetActive(false);
    hub->gameObject().SetActive(true);
    hub->TriggerShortcut(ShortcutsActions::NextLevel);
    EXPECT_TRUE(Take().empty());
    // The game manager hands its callbacks over when it is enabled, so cycling it is what restores
    // them.
    gm->gameObject().SetActive(false);
    gm->gameObject().SetActive(true);
    hub->TriggerShortcut(ShortcutsActions::NextLevel);
    EXPECT_EQ(Take(), (Calls{"SimulateNextLevel"}));
}

TEST_F(ShortcutsTest, ToggleGdprScreenOpensTheConsentScreenThenClosesIt) {
    MenuManager& menus = MenuManager::Instance();
    hub->TriggerShortcut(ShortcutsActions::ToggleGDPRScreen);
    // A second's worth of frames, so that a screen which opens or closes gradually has settled
    // before it is checked.
    env.world->Frames(60);
    EXPECT_EQ(opened, (std::vector<std::string>{"Screen_GDPR"}));
    EXPECT_TRUE(menus.IsScreenOpened("Screen_GDPR"));
    hub->TriggerShortcut(ShortcutsActions::ToggleGDPRScreen);
    env.world->Frames(60);
    EXPECT_FALSE(menus.IsScreenOpened("Screen_GDPR"));
    // Still one entry: the second toggle closed the screen and did not open it again.
    EXPECT_EQ(opened.size(), 1u);
}

struct NoConsentScreenTest : ShortcutsTest {
    NoConsentScreenTest() : ShortcutsTest({"Screen_Settings"}) {}
};

TEST_F(NoConsentScreenTest, ToggleGdprScreenWithoutAConsentScreenDoesNothing) {
    hub->TriggerShortcut(ShortcutsActions::ToggleGDPRScreen);
    EXPECT_TRUE(opened.empty());
    // A missing consent screen must not make the toggle fall back on whichever screen exists.
    EXPECT_FALSE(MenuManager::Instance().IsScreenOpened("Screen_Settings"));
}

TEST_F(ShortcutsTest, ToggleGameLoopButtonsTwiceGivesBackTheFirstValue) {
    DebugVariablesEditor& debug = env.config->Debug;
    // Starts from both values, since a hub that only ever wrote one fixed value would pass part of
    // the check from one start.
    for (bool first : {false, true}) {
        debug.m_ShowGameLoopButtons = first;
        hub->TriggerShortcut(ShortcutsActions::ToggleGameLoopButtons);
        EXPECT_EQ(debug.m_ShowGameLoopButtons, !first);
        hub->TriggerShortcut(ShortcutsActions::ToggleGameLoopButtons);
        EXPECT_EQ(debug.m_ShowGameLoopButtons, first);
    }
}

// Every debug feature behind one gate: the build kind, then the debug mode, then its own switch.
TEST_F(ShortcutsTest, TheDebugGatesFollowTheBuildTheDebugModeAndEachSwitch) {
    struct Case {
        const char* name;
        // The inputs of a row: the build kind, the debug mode and the three separate switches.
        bool shipping, debugMode, fps, loop, tester;
        // The expected results. The ads buttons have no switch of their own, so in each row
        // adsButtons equals runs.
        bool runs, showsFps, showsLoop, showsTester, adsButtons;
        // Compared in order, so the templates must come as fps, loop, tester, ads, with the ones
        // switched off left out.
        std::vector<std::string> created;
    };
    // clang-format off
    const Case cases[] = {
        // name                               ship   mode   fps    loop   tester  runs   fps    loop   tester ads
        {"shipping build, every switch on", true,  true,  true,  true,  true,  false, false, false, false, false, {}},
        {"debug mode off, every switch on", false, false, true,  true,  true,  false, false, false, false, false, {}},
        {"debug mode on, no switch",        false, true,  false, false, false, true,  false, false, false, true,  {"ads"}},
        {"FPS counter",                     false, true,  true,  false, false, true,  true,  false, false, true,  {"fps", "ads"}},
        {"game-loop buttons",               false, true,  false, true,  false, true,  false, true,  false, true,  {"loop", "ads"}},
        {"mediation tester",                false, true,  false, false, true,  true,  false, false, true,  true,  {"tester", "ads"}},
        {"all",                             false, true,  true,  true,  true,  true,  true,  true,  true,  true,  {"fps", "loop", "tester", "ads"}},
    };
    // clang-format on
    DebugVariablesEditor& debug = env.config->Debug;
    // Short, distinct paths, so the list collected below tells which templates were chosen.
    debug.FPSCounterPrefab.path = "fps";
    debug.GameLoopButtonsPrefab.path = "loop";
    debug.MediationTesterPrefab.path = "tester";
    debug.AdsDebugButtonsPrefab.path = "ads";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, because the setting is class-wide: without it the shipping
        // choice of the first row would stay on for the second.
        DebugVariablesEditorBase::ActAsShippingBuild(c.shipping);
        debug.m_DebugMode = c.debugMode;
        debug.m_ShowFPSCounter = c.fps;
        debug.m_ShowGameLoopButtons = c.loop;
        debug.m_ShowMediationTester = c.tester;
        EXPECT_EQ(debug.DebugMode(), c.runs);
        EXPECT_EQ(debug.ShowFPSCounter(), c.showsFps);
        EXPECT_EQ(debug.ShowGameLoopButtons(), c.showsLoop);
        EXPECT_EQ(debug.ShowMediationTester(), c.showsTester);
        EXPECT_EQ(debug.ShowAdsDebugButtons(), c.adsButtons);
        std::vector<std::string> created;
        // The build kind is asked for here, after ActAsShippingBuild, so the list is made for the
        // kind this row rehearses.
        for (const AssetRef* t : debug.TemplatesToCreate(DebugVariablesEditorBase::IsDevelopmentBuild()))
            created.push_back(t->path);
        EXPECT_EQ(created, c.created);
        // The hub obeys the same gate as the settings: in the second row the switches are on but
        // the debug mode is off, so nothing may be recorded.
        hub->TriggerShortcut(ShortcutsActions::NextLevel);
        EXPECT_EQ(Take(), c.runs ? Calls{"SimulateNextLevel"} : Calls{});
    }
}

TEST_F(ShortcutsTest, AKeyCombinationOfTheSettingsRunsItsActionWhileDebugModeIsOn) {
    ShortcutsKeysCombination next;
    // Both conditions must hold in the same frame: Shift already held, and N going down in that
    // very frame.
    next.Keys = {{"Left Shift", eShortcutKeyState::Pressing}, {"N", eShortcutKeyState::OnDown}};
    next.Action = ShortcutsActions::NextLevel;
    env.settings->Shortcuts.ShortcutsGroups = {{"Game loop", {next}}};

    input->PushKey("N", true);
    env.world->Frame();
    EXPECT_TRUE(Take().empty()) << "N alone";
    // N has to be released first; a key that stayed down would give no new OnDown once Shift is
    // held.
    input->PushKey("N", false);
    input->PushKey("Left Shift", true);
    env.world->Frame();
    input->PushKey("N", true);
    env.world->Frame();
    EXPECT_EQ(Take(), (Calls{"SimulateNextLevel"})) << "Shift held, N pressed";
    // N is still down during these frames, but OnDown holds only for the frame of the press, so
    // the action does not repeat.
    env.world->Frames(5);
    EXPECT_TRUE(Take().empty()) << "once per press";

    input->PushKey("N", false);
    // Lets the release be read in a frame of its own, so that the next push counts as a new press.
    env.world->Frame();
    env.config->Debug.m_DebugMode = false;
    // Shift has been held since earlier, so this press completes the combination and only the
    // debug mode can stop it.
    input->PushKey("N", true);
    env.world->Frame();
    EXPECT_TRUE(Take().empty()) << "debug mode off";
}

TEST(ShortcutsCombinationTest, EachKeyStateIsReadFromTheKeyboard) {
    engine::World world;
    auto& input = world.AddSystem<engine::InputSystem>();
    input.PushKey("A", true);
    // A pushed key is read when a frame runs, so the states below are those of this one frame.
    world.Frame();
    const auto triggered = [&](std::vector<ShortcutKey> keys) {
        ShortcutsKeysCombination c;
        c.Keys = std::move(keys);
        return ShortcutsManagerBase::IsTriggered(c, input);
    };
    EXPECT_TRUE(triggered({{"A", eShortcutKeyState::OnDown}}));
    // A key counts as Pressing from the very frame it goes down, and B, which was never pushed,
    // counts as NotPressing.
    EXPECT_TRUE(triggered({{"A", eShortcutKeyState::Pressing}, {"B", eShortcutKeyState::NotPressing}}));
    EXPECT_FALSE(triggered({{"A", eShortcutKeyState::OnUp}}));
    // Asking whether each key of an empty list matches would give true, so the empty case needs a
    // rule of its own.
    EXPECT_FALSE(triggered({})) << "an empty combination never runs";
    input.PushKey("A", false);
    world.Frame();
    // In the frame of the release the key reads as OnUp and, on the next line, as NotPressing too:
    // the two states overlap.
    EXPECT_TRUE(triggered({{"A", eShortcutKeyState::OnUp}}));
    EXPECT_TRUE(triggered({{"A", eShortcutKeyState::NotPressing}}));
}

TEST_F(ShortcutsTest, ADebugButtonFiresItsActionOnPressAndAnUnknownTypeFiresNothing) {
    auto& object = env.Scene().CreateGameObject("Button");
    auto* button = object.AddComponent<ExtendedButton>();
    auto* debugButton = object.AddComponent<Debugging::GameLoopDebugButton>();
    using T = Debugging::eGameLoopDebugType;
    const std::pair<T, const char*> cases[] = {
        {T::Complete, "SimulateLevelCompleted"}, {T::FailedWithRevive, "SimulateLevelFailedWithRevive"},
        {T::Failed, "SimulateLevelFailed"},      {T::PrevLevel, "SimulatePrevLevel"},
        {T::NextLevel, "SimulateNextLevel"},     {T::ResetLevel, "SimulateResetLevel"},
        {T::ResetGame, "SimulateResetGame"}};
    for (const auto& [type, operation] : cases) {
        // Changed after the button was wired, so the type has to be read at each press and not
        // stored when the callback is made.
        debugButton->m_Type = type;
        ASSERT_TRUE(button->onDown);
        button->onDown();
        EXPECT_EQ(Take(), (Calls{operation}));
    }
    debugButton->m_Type = T::ToggleGDPR;
    button->onDown();
    // The opening is noted during the press itself; no frame has run since.
    EXPECT_EQ(opened, (std::vector<std::string>{"Screen_GDPR"}));
    // Stands for a type that matches no action: the press must be ignored without a fallback to
    // some other operation.
    debugButton->m_Type = static_cast<T>(8);
    button->onDown();
    // Also covers the consent press before it, which must not have reached a simulate operation.
    EXPECT_TRUE(Take().empty());
    object.SetActive(false);
    EXPECT_FALSE(button->onDown) << "disabled: no longer wired";
}

TEST_F(ShortcutsTest, TheOverlayShowsOnlyWhileIdleOrPlayingAndItsSwitchFoldsTheButtons) {
    auto& scene = env.Scene();
    scene.BeginBatch();
    auto& root = scene.CreateGameObject("Overlay");
    auto* switchButton = scene.CreateGameObject("SwitchButtonsState", &root).AddComponent<engine::Button>();
    auto* hideButton = scene.CreateGameObject("HideButton", &root).AddComponent<engine::Button>();
    auto& parent = scene.CreateGameObject("ButtonsParent", &root);
    root.AddComponent<Debugging::GameLoopDebugButtonManager>();
    scene.EndBatch();
    env.config->Debug.m_ShowGameLoopButtons = true;
    // Order of the three flags: the switch button, the hide button, then the parent of the debug
    // buttons.
    const auto shown = [&] {
        return std::vector<bool>{switchButton->gameObject().ActiveSelf(),
                                 hideButton->gameObject().ActiveSelf(), parent.ActiveSelf()};
    };
    const std::pair<eGameState, bool> states[] = {
        {eGameState::Idle, true},         {eGameState::Playing, true},   {eGameState::Paused, false},
        {eGameState::GamePreOver, false}, {eGameState::GameOver, false}, {eGameState::Finished, false}};
    for (const auto& [state, visible] : states) {
        // Written directly, without a level start or end, because the overlay looks at the state
        // when a frame runs.
        gm->GameState = state;
        env.world->Frame();
        EXPECT_EQ(shown(), (std::vector<bool>{visible, visible, visible})) << static_cast<int>(state);
    }
    gm->GameState = eGameState::Playing;
    // Folding hides only the parent; the switch stays visible so that the buttons can be unfolded
    // again.
    switchButton->OnClick.Raise();
    env.world->Frame();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false})) << "folded";
    // Hides the switch too, even though the state is still Playing, so the overlay itself offers
    // no way back.
    hideButton->OnClick.Raise();
    env.world->Frame();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "hidden until toggled back";
    hub->TriggerShortcut(ShortcutsActions::ToggleGameLoopButtons);
    // The fold outlasts the hiding: the buttons were folded before, so this click unfolds them and
    // the parent is expected to show.
    switchButton->OnClick.Raise();
    env.world->Frame();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
}

TEST(ShortcutsActionsTest, NotUsedFieldsListsTheActionsNoCombinationUsesOrDummy) {
    ShortcutsEditor shortcuts;
    // With no groups at all the complete list comes back, in the same order.
    EXPECT_EQ(ShortcutsActionsBase::NotUsedFields(shortcuts), ShortcutsActionsBase::AllFields());
    ShortcutsKeysCombination used;
    used.Action = ShortcutsActions::NextLevel;
    shortcuts.ShortcutsGroups = {{"g", {used}}};
    const auto unused = ShortcutsActionsBase::NotUsedFields(shortcuts);
    EXPECT_EQ(unused.size(), ShortcutsActionsBase::AllFields().size() - 1);
    EXPECT_EQ(
        std::count(unused.begin(), unused.end(), ShortcutsActionsBase::Field{"NextLevel", "Next Level"}), 0);
    // Empties the group so that the loop can put in one combination for each action.
    shortcuts.ShortcutsGroups.front().Shortcuts.clear();
    for (const auto& f : ShortcutsActionsBase::AllFields()) {
        // A combination stores the action's text, such as "Next Level", and not the field name
        // "NextLevel".
        used.Action = std::string(f.text);
        shortcuts.ShortcutsGroups.front().Shortcuts.push_back(used);
    }
    // Dummy was given a combination by the loop as well and is still listed, so being used does
    // not take it off the list.
    EXPECT_EQ(ShortcutsActionsBase::NotUsedFields(shortcuts),
              (std::vector<ShortcutsActionsBase::Field>{{"Dummy", "Dummy"}}));
}

} // namespace
