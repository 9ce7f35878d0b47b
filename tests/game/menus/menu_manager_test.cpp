// Screens opened and closed by class name, with IsScreenOpened following the fades; the open list,
// the registry's rules, the buttons of a screen, and the game reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/GameManagerBase.h"
#include "game/menus/MenuManager.h"
#include "game/ui/ExtendedButton.h"
#include "tests/game/core/CoreTestWorld.h"
#include "tests/game/menus/MenuTestScreens.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::NamedScreen;
using MenuManagerV1::MenuScreensRefs;

// Drives a MenuManager by screen class name against a registry of two test screens, then reads the
// open list, the active flags and the canvas alpha. Opening and closing only start a fade, and the
// list changes when a tween update ends it. That is why most tests step frames between a call and
// its check, even for a fade of no length. The constructor makes the manager and the registry that
// every lookup by name goes through.
struct MenuManagerTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    MenuManager* menus = nullptr;
    MenuScreensRefs* refs = nullptr;
    std::vector<std::string> opened;

    MenuManagerTest() {
        menus = env.Scene().CreateGameObject("MenuManager").AddComponent<MenuManager>();
        refs = &bt_test::MakeScreens(env.Scene(), {"Screen_Settings", "Screen_Welcome"}, &opened);
    }
    // The name must be one the registry holds, since the result is dereferenced at once; the cast
    // relies on MakeScreens building NamedScreen objects.
    NamedScreen& Screen(const std::string& name) { return *static_cast<NamedScreen*>(refs->Find(name)); }
    void Frames(int n) { env.world->Frames(n); }
    // Frames that cover `seconds` of game time, plus the one whose tween update ends the fade.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f) + 1); }
};

TEST_F(MenuManagerTest, AScreenCountsAsOpenOnlyOnceItsOpeningFadeHasEnded) {
    // Both passes share one fixture, so the fading pass also shows that a closed screen can be
    // opened again.
    for (bool animate : {false, true}) {
        SCOPED_TRACE(animate ? "fading" : "at once");
        menus->OpenMenuScreen("Screen_Settings", animate);
        NamedScreen& screen = Screen("Screen_Settings");
        EXPECT_TRUE(screen.gameObject().ActiveSelf()) << "opening shows the screen at once";
        EXPECT_FALSE(menus->IsScreenOpened("Screen_Settings")) << "not open right after Open";
        Frames(1);
        EXPECT_EQ(menus->IsScreenOpened("Screen_Settings"), !animate)
            << "a fade of 0 s ends at the next tween update";
        // Seconds adds a frame to the fade's length: a fade of 0.25 s would get 15 + 1 = 16 frames
        // here, on top of the one already run.
        Seconds(env.config->Menus.ScreenFadeInDuration);
        EXPECT_TRUE(menus->IsScreenOpened("Screen_Settings"));
        EXPECT_FLOAT_EQ(screen.m_CanvasGroup->Alpha(), 1);

        menus->CloseMenuScreen("Screen_Settings", animate);
        // Holds for the instant close too: the name leaves the list at the next tween update, not
        // inside the call.
        EXPECT_TRUE(menus->IsScreenOpened("Screen_Settings")) << "open until the closing fade ends";
        Seconds(env.config->Menus.ScreenFadeOutDuration);
        EXPECT_FALSE(menus->IsScreenOpened("Screen_Settings"));
        EXPECT_FALSE(screen.gameObject().ActiveSelf()) << "the end of the closing fade hides it";
        EXPECT_FLOAT_EQ(screen.m_CanvasGroup->Alpha(), 0);
    }
    // Two opens and two closes leave nothing behind, so each close took out the one entry its open
    // had added.
    EXPECT_TRUE(menus->OpenedScreens.empty());
}

TEST_F(MenuManagerTest, OpeningWithoutArgumentFollowsTheScreensDefault) {
    NamedScreen& screen = Screen("Screen_Welcome");
    screen.DefaultAnimateOnOpen = true;
    menus->OpenMenuScreen("Screen_Welcome");
    EXPECT_TRUE(screen.m_AnimateOnOpen);
    // Three frames are 0.05 s, which must stay shorter than the configured fade for the alpha to
    // lie strictly between 0 and 1.
    Frames(3);
    EXPECT_FALSE(menus->IsScreenOpened("Screen_Welcome")) << "still fading in";
    EXPECT_GT(screen.m_CanvasGroup->Alpha(), 0);
    EXPECT_LT(screen.m_CanvasGroup->Alpha(), 1);
}

TEST_F(MenuManagerTest, OpeningAnOpenScreenListsItTwiceAndOneCloseLeavesItOpen) {
    menus->OpenMenuScreen("Screen_Settings", false);
    // Each instant fade gets a frame of its own to end in, and the end of the fade is what appends
    // the name.
    Frames(1);
    menus->OpenMenuScreen("Screen_Settings", false);
    Frames(1);
    EXPECT_EQ(menus->OpenedScreens, (std::vector<std::string>{"Screen_Settings", "Screen_Settings"}));
    menus->CloseMenuScreen("Screen_Settings", false);
    Frames(1);
    // A close removes a single occurrence, and IsScreenOpened holds as long as one is left.
    EXPECT_EQ(menus->OpenedScreens, (std::vector<std::string>{"Screen_Settings"}));
    EXPECT_TRUE(menus->IsScreenOpened("Screen_Settings"));
}

TEST_F(MenuManagerTest, ACloseDuringTheOpeningFadeKillsItSoTheNameIsNeverListed) {
    menus->OpenMenuScreen("Screen_Settings", true);
    menus->CloseMenuScreen("Screen_Settings", false);
    // 61 frames, so an opening fade of up to a second that had survived the close would have
    // listed the name by now.
    Seconds(1);
    EXPECT_TRUE(menus->OpenedScreens.empty());
    EXPECT_FALSE(Screen("Screen_Settings").gameObject().ActiveSelf());
}

TEST_F(MenuManagerTest, AnOpenDuringTheClosingFadeKeepsTheScreenShownAndListsItOnceMore) {
    menus->OpenMenuScreen("Screen_Settings", false);
    Frames(1);
    menus->CloseMenuScreen("Screen_Settings", true);
    // Two frames must fall inside the closing fade. The first entry is still listed then, because
    // only the end of that fade would remove it.
    Frames(2);
    menus->OpenMenuScreen("Screen_Settings", false);
    Seconds(1);
    // The second open stops the closing fade, so the old entry stays and the new opening adds
    // another.
    EXPECT_EQ(menus->OpenedScreens, (std::vector<std::string>{"Screen_Settings", "Screen_Settings"}));
    EXPECT_TRUE(Screen("Screen_Settings").gameObject().ActiveSelf());
}

TEST_F(MenuManagerTest, NamesTheRegistryDoesNotHoldDoNothing) {
    menus->OpenMenuScreen("Screen_GDPR");
    menus->CloseMenuScreen("Screen_GDPR", true);
    Frames(1);
    EXPECT_TRUE(menus->OpenedScreens.empty());
    // The fixture handed this list to its screens, so its staying empty shows that the unknown
    // name reached none of them.
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(menus->IsScreenOpened("Screen_GDPR")) << "an unknown name is simply not open";
    // Null even with two screens registered: a lookup by type does not settle for whichever screen
    // is there.
    EXPECT_EQ(menus->GetMenuScreen<MenuManagerV1::MenuScreenBase>(), nullptr);

    menus->MenuScreensRefs = nullptr; // before any registry has registered itself
    menus->OpenMenuScreen("Screen_Settings");
    menus->CloseAll();
    Frames(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(menus->IsScreenOpened("Screen_Settings"));
}

TEST_F(MenuManagerTest, AScreenIsFiledByClassNameAndListedByObjectName) {
    auto& scene = env.Scene();
    scene.BeginBatch();
    auto& root = scene.CreateGameObject("Other Screens");
    auto& registry = *root.AddComponent<MenuScreensRefs>();
    // The object name differs from the class name on purpose; with equal names the test could not
    // tell which of the two is filed and which is listed.
    NamedScreen& first = bt_test::MakeScreen(scene, root, "Screen_GDPR", &opened, "Consent Popup");
    bt_test::MakeScreen(scene, root, "Screen_GDPR", &opened, "Second Consent");
    scene.EndBatch();
    EXPECT_EQ(menus->MenuScreensRefs.Get(), &registry) << "the registry that woke last is the one used";
    ASSERT_EQ(registry.MenuScreenList.size(), 1u) << "the first screen of a class wins";
    EXPECT_EQ(registry.Find("Screen_GDPR"), &first);

    menus->OpenMenuScreen("Screen_GDPR", false);
    Frames(1);
    EXPECT_EQ(menus->OpenedScreens, (std::vector<std::string>{"Consent Popup"}));
    // The list holds "Consent Popup" while the question is "Screen_GDPR", so IsScreenOpened cannot
    // simply search the list for its argument.
    EXPECT_TRUE(menus->IsScreenOpened("Screen_GDPR"));
    EXPECT_FALSE(root.Child(1)->ActiveSelf()) << "the second one is never driven by name";
}

TEST_F(MenuManagerTest, CloseAllClosesEveryRegisteredScreenThroughItsOwnClose) {
    menus->OpenMenuScreen("Screen_Settings", false);
    Frames(1);
    // CloseAll takes no animate argument, so each screen's own default decides. With both set to
    // false, one frame is enough to end the fades.
    Screen("Screen_Settings").DefaultAnimateOnClose = false;
    Screen("Screen_Welcome").DefaultAnimateOnClose = false;
    menus->CloseAll();
    Frames(1);
    EXPECT_TRUE(menus->OpenedScreens.empty());
    EXPECT_FALSE(Screen("Screen_Settings").gameObject().ActiveSelf());
    // This screen was never opened: CloseAll goes by the registry, not by the open list, and
    // closing a hidden screen leaves it hidden.
    EXPECT_FALSE(Screen("Screen_Welcome").gameObject().ActiveSelf());
}

TEST_F(MenuManagerTest, GameResetEmptiesTheListAndPutsEveryScreenBackWithoutFading) {
    NamedScreen& welcome = Screen("Screen_Welcome");
    welcome.m_HideOnReset = false;
    menus->OpenMenuScreen("Screen_Settings", false);
    Frames(1);
    menus->OpenMenuScreen("Screen_Welcome", true); // still fading in when the reset comes
    GameManagerV1::GameManagerBase::OnGameReset.Raise();
    // No frame runs between the event and these checks, so the reset acts inside Raise and leaves
    // nothing to a fade.
    EXPECT_TRUE(menus->OpenedScreens.empty());
    EXPECT_EQ(Screen("Screen_Settings").resets, 1);
    EXPECT_EQ(welcome.resets, 1);
    EXPECT_FALSE(Screen("Screen_Settings").gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Screen("Screen_Settings").m_CanvasGroup->Alpha(), 0);
    EXPECT_TRUE(welcome.gameObject().ActiveSelf()) << "a screen kept by the reset is shown";
    EXPECT_FLOAT_EQ(welcome.m_CanvasGroup->Alpha(), 1);
    // Had the opening fade survived the reset, its end within this second would have listed the
    // screen.
    Seconds(1);
    EXPECT_TRUE(menus->OpenedScreens.empty()) << "shown by the reset, yet not listed as open";
    EXPECT_FLOAT_EQ(welcome.m_CanvasGroup->Alpha(), 1) << "the interrupted fade does not come back";
}

// Adds two plain buttons and an extended one to the settings screen. The base constructor has
// already built that screen, so the buttons arrive late and the screen must gather them again.
struct MenuButtonsTest : MenuManagerTest {
    engine::Button* plainOn = nullptr;
    engine::Button* plainOff = nullptr;
    ExtendedButton* extended = nullptr;

    MenuButtonsTest() {
        NamedScreen& screen = Screen("Screen_Settings");
        auto& scene = env.Scene();
        plainOn = scene.CreateGameObject("Plain On", &screen.gameObject()).AddComponent<engine::Button>();
        plainOff = scene.CreateGameObject("Plain Off", &screen.gameObject()).AddComponent<engine::Button>();
        // Must come before SetRefs, which captures each plain button's current flag as its
        // original one; afterwards it would be captured as true.
        plainOff->Interactable(false);
        extended = scene.CreateGameObject("Close", &screen.gameObject()).AddComponent<ExtendedButton>();
        screen.SetRefs();
    }
};

TEST_F(MenuButtonsTest, ExtendedButtonsAreNotCountedAmongThePlainOnes) {
    NamedScreen& screen = Screen("Screen_Settings");
    ASSERT_EQ(screen.m_AllPlainButtons.size(), 2u);
    // The flags run parallel to m_AllPlainButtons, entry i belonging to button i.
    EXPECT_EQ(screen.m_AllPlainButtonsOriginalInteractivity, (std::vector<bool>{true, false}));
    ASSERT_EQ(screen.m_AllExtendedButtons.size(), 1u);
    EXPECT_EQ(screen.m_AllExtendedButtons[0].Get(), extended);
}

TEST_F(MenuButtonsTest, ClosingStopsEveryButtonAtOnceAndOpeningRestoresThePlainOnes) {
    menus->OpenMenuScreen("Screen_Settings", false);
    // Set up before the close, so that the m_IsSetup check below has something to see undone.
    extended->Setup([] {});
    Frames(1);
    menus->CloseMenuScreen("Screen_Settings", true);
    EXPECT_FALSE(plainOn->Interactable()) << "nothing can be pressed during the closing fade";
    EXPECT_FALSE(extended->Interactable());
    EXPECT_FALSE(extended->m_IsSetup()) << "the extended button is reset";
    Seconds(1);
    menus->OpenMenuScreen("Screen_Settings", false);
    // No frame has run since the open, so the call itself restores the flags, ahead of any fade.
    EXPECT_TRUE(plainOn->Interactable());
    EXPECT_FALSE(plainOff->Interactable()) << "each plain button gets its own captured flag back";
}

TEST_F(MenuButtonsTest, BlockingWithTheTimerTurnsTheButtonsBackOnAfterTheBlockDuration) {
    NamedScreen& screen = Screen("Screen_Settings");
    menus->OpenMenuScreen("Screen_Settings", false);
    Frames(1);
    screen.SetButtonsInteractivityOff(true);
    EXPECT_FALSE(plainOn->Interactable());
    EXPECT_FALSE(extended->Interactable());
    // Stops about 0.1 s short of the end. With a block of 0.5 s this is 24 + 1 = 25 frames, and
    // the next step adds 13, making 38 against the 30 needed.
    Seconds(env.config->Menus.RV_ButtonBlockDuration - 0.1f);
    EXPECT_FALSE(plainOn->Interactable());
    Seconds(0.2f);
    EXPECT_TRUE(plainOn->Interactable());
    // Unlike an open, the timer ignores the captured flags, so a button that started off ends up
    // on.
    EXPECT_TRUE(plainOff->Interactable()) << "the timer turns every button on";
    EXPECT_TRUE(extended->Interactable());
}

} // namespace
