// Press feedback, raw events and the enable/disable cycle, pressed through the engine's UI routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonTestWorld.h"
#include "game/ui/ExtendedButton.h"

using namespace CorvaneSDKSlim;
using bt_test::ButtonTestWorld;
using engine::Vec3;

namespace {

struct ButtonPressTest : ::testing::Test {
    ButtonTestWorld w;
    // Members are initialised in the order they are declared, so the world must stay above this
    // line. The registry brings the haptic manager that button presses can vibrate through.
    Managers& managers = w.AddManagers();
    std::vector<std::string> log;

    // A button whose object has `scale` when it wakes.
    ExtendedButton& Make(Vec3 scale = {1, 1, 1}) {
        auto& go = w.Scene().CreateGameObject("Button", w.canvas);
        go.AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 150}, {100, 60});
        go.AddComponent<engine::Image>();
        // Must come before the button is added: the object is already active, so the component
        // wakes on being added and takes this as the original scale it later restores.
        go.transform().LocalScale(scale);
        return *go.AddComponent<ExtendedButton>();
    }
    // Writes every kind of event to one log so that their relative order can be compared. The
    // handlers passed to Setup() and the two fields assigned directly are kept apart by name,
    // because a reset treats them differently.
    void SetupLogging(ExtendedButton& b) {
        auto note = [this](const char* what) {
            return [this, what](const engine::PointerEventData&) { log.push_back(what); };
        };
        b.Setup([this] { log.push_back("click"); }, note("down"), note("up"), note("beginDrag"), note("drag"),
                note("endDrag"));
        b.onDown = [this] { log.push_back("onDown"); };
        b.onUp = [this] { log.push_back("onUp"); };
    }
};

} // namespace

TEST_F(ButtonPressTest, PressFeedbackNeedsTheConfigurationAndTheButtonsOwnFlags) {
    struct Case {
        bool configScale, configHaptics, ownScale, ownHaptics;
        bool scales, vibrates;
    };
    // An effect needs both its configuration flag and the button's own flag. In the last two rows
    // the button allows both, and the configuration lets through just the scaling in one and just
    // the vibration in the other.
    const Case cases[] = {
        {false, false, true, true, false, false}, // the shipped default: nothing, whatever the button says
        {true, true, true, true, true, true},     {true, true, false, false, false, false},
        {true, false, true, true, true, false},   {false, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.configScale << c.configHaptics << c.ownScale << c.ownHaptics);
        w.Menus().ExtendedButtonCanDoScaleAnim = c.configScale;
        w.Menus().ExtendedButtonCanDoHaptics = c.configHaptics;
        ExtendedButton& b = Make();
        b.CanDoScaleAnim = c.ownScale;
        b.CanDoHaptics = c.ownHaptics;
        b.HapticType = eHapticTypes::LightImpact;
        b.Setup();
        // The recorder is shared by all the cases, so it is emptied to count this press alone.
        w.haptics.Clear();
        w.Press();
        w.Frames(3); // into the punch
        EXPECT_EQ(b.transform().LocalScale() != Vec3(1, 1, 1), c.scales);
        ASSERT_EQ(w.haptics.Count(), c.vibrates ? 1u : 0u);
        if (c.vibrates) {
            EXPECT_EQ(w.haptics.Requests().back(),
                      (engine::HapticRequest{eHapticTypes::LightImpact, false, true}));
        }
        // Released first so that the next case starts with the pointer up. The button is then
        // destroyed and a frame run, as the next one is made at the same spot and must be the one
        // that gets the press.
        w.Release();
        w.Scene().Destroy(b.gameObject());
        w.Frames(1);
    }
}

TEST_F(ButtonPressTest, PunchReleaseSetsUnitScaleAndEnablingRestoresTheOriginalScale) {
    w.Menus().ExtendedButtonCanDoScaleAnim = true;
    // A scale other than 1 keeps the two results apart: release goes to 1, enabling goes back to
    // 2.
    ExtendedButton& b = Make({2, 2, 2});
    b.Setup();
    w.Press();
    w.Frames(2);
    w.Release();
    EXPECT_EQ(b.transform().LocalScale(), Vec3(1, 1, 1));
    // Half a second in which a punch still alive would move the scale away from 1.
    w.Frames(30); // the punch was killed, nothing moves it any more
    EXPECT_EQ(b.transform().LocalScale(), Vec3(1, 1, 1));

    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    EXPECT_EQ(b.transform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(ButtonPressTest, ScaleInOutTweensToTheScaleAndBack) {
    w.Menus().ExtendedButtonCanDoScaleAnim = true;
    w.Menus().ExtendedButtonScaleAnimType = eButtonScaleAnim::ScaleInOut;
    ExtendedButton& b = Make();
    b.Setup();
    w.Press();
    // Long enough for the tween to have settled, so the end value can be compared closely.
    w.Seconds(0.5f);
    EXPECT_NEAR(b.transform().LocalScale().x, 1.2f, 1e-4f);
    w.Release();
    w.Seconds(0.5f);
    EXPECT_NEAR(b.transform().LocalScale().x, 1.0f, 1e-4f);

    // A custom scale replaces the configured one.
    b.ScaleSizeType = eButtonScaleSizeType::CustomScale;
    // Different values for x and y would expose code that used one of them for both. No new
    // Setup() follows, so the custom scale has to take effect on a button already set up.
    b.CustomScale = Vec3(1.5f, 0.5f, 1);
    w.Press();
    w.Seconds(0.5f);
    EXPECT_NEAR(b.transform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(b.transform().LocalScale().y, 0.5f, 1e-4f);
}

TEST_F(ButtonPressTest, RawEventsComeInOrderAndAnUnpressableButtonStillReportsPressAndRelease) {
    w.Menus().ExtendedButtonCanDoScaleAnim = true;
    // Both effects are switched on so that their absence at the end can be put down to the button
    // being unpressable.
    w.Menus().ExtendedButtonCanDoHaptics = true;
    ExtendedButton& b = Make();
    SetupLogging(b);
    w.Tap();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "onDown", "up", "onUp", "click"}));

    log.clear();
    w.Press();
    // The button is 100 wide around x = 200, so its right edge lies at 250. The pointer is
    // released at 260, outside it, and the expected log has no click.
    w.input->PushPointerMove({260, 150});
    w.Frames(1);
    w.Release({260, 150});
    EXPECT_EQ(log,
              (std::vector<std::string>{"down", "onDown", "beginDrag", "drag", "up", "onUp", "endDrag"}));

    log.clear();
    // Drops what the earlier presses requested, so the count below belongs to the disabled button.
    w.haptics.Clear();
    b.SetInteractable(false);
    w.Tap();
    // The same three frames in which the first test sees a punch, here expected to leave the scale
    // alone.
    w.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "onDown", "up", "onUp"})) << "no click";
    EXPECT_EQ(w.haptics.Count(), 0u);
    EXPECT_EQ(b.transform().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(ButtonPressTest, DisablingASetUpButtonResetsItUnlessTold) {
    ExtendedButton& b = Make();
    SetupLogging(b);
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    EXPECT_FALSE(b.m_IsSetup());
    EXPECT_FALSE(b.Interactable());
    w.Tap();
    // The click and the pointer events went with the reset; onDown and onUp belong to the button.
    EXPECT_EQ(log, (std::vector<std::string>{"onDown", "onUp"}));

    // Has to be set before the object is disabled, because that is when the reset would happen.
    // The handlers can be installed again here because the reset above ended the previous set-up.
    b.ResetOnDisable = false;
    SetupLogging(b);
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    EXPECT_TRUE(b.m_IsSetup());
    w.Tap();
    // A click at the end shows that the handlers given to Setup() outlived the disabling.
    EXPECT_EQ(log.back(), "click");
}
