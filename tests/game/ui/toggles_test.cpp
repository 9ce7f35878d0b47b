// The image toggle, both switches and the vibration button, clicked through the engine's UI routing.
#include <gtest/gtest.h>

#include <vector>

#include "ButtonTestWorld.h"
#include "engine/ui/Text.h"
#include "game/ui/ImageToggle.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/ToggleButton2.h"
#include "game/ui/VibrationButton.h"

using namespace CorvaneSDKSlim;
using bt_test::ButtonTestWorld;
using engine::Vec3;

namespace {

// A switch object laid out as the settings screen has it: a button, a "Title", a knob with its two
// images, and the two end positions.
template <class Switch, class Btn>
Switch& MakeSwitch(ButtonTestWorld& w) {
    // The switch type and its button type are separate parameters because ToggleButton sits on a
    // plain engine::Button and ToggleButton2 on an ExtendedButton.
    Btn& button = w.MakeButton<Btn>("Switch", {200, 150}, nullptr, false);
    engine::GameObject& root = button.gameObject();
    w.Scene().CreateGameObject("Title", &root).AddComponent<engine::Text>();
    auto& knob = w.Scene().CreateGameObject("Knob", &root);
    auto* toggle = knob.AddComponent<ImageToggle>();
    toggle->OnImage = w.Scene().CreateGameObject("On", &knob).AddComponent<engine::Image>();
    toggle->OffImage = w.Scene().CreateGameObject("Off", &knob).AddComponent<engine::Image>();
    // The end positions are siblings of the knob, so all three share the root's local space and
    // the tests can compare the knob's local x with -30 and 30 directly.
    w.Scene().CreateGameObject("offPosition", &root).transform().LocalPosition({-30, 0, 0});
    w.Scene().CreateGameObject("onPosition", &root).transform().LocalPosition({30, 0, 0});
    auto* s = root.AddComponent<Switch>();
    // SetRefs fills m_Title and m_ToggleImage, which nothing here assigns, so the children must
    // exist by now. Activation comes last, so that the switch starts with its references in place.
    s->SetRefs();
    root.SetActive(true);
    return *s;
}

} // namespace

TEST(ImageToggle, ShowsExactlyOneImage) {
    ButtonTestWorld w;
    auto& go = w.Scene().CreateGameObject("Indicator", w.canvas);
    auto* toggle = go.AddComponent<ImageToggle>();
    toggle->OnImage = w.Scene().CreateGameObject("On", &go).AddComponent<engine::Image>();
    toggle->OffImage = w.Scene().CreateGameObject("Off", &go).AddComponent<engine::Image>();
    // The three states cover a change in both directions. The loop ends on true, so the Toggle
    // below must give false.
    for (bool state : {true, false, true}) {
        toggle->Set(state);
        EXPECT_EQ(toggle->OnImage->gameObject().ActiveSelf(), state);
        EXPECT_EQ(toggle->OffImage->gameObject().ActiveSelf(), !state);
    }
    toggle->Toggle();
    EXPECT_FALSE(toggle->m_State);
}

TEST(ToggleButton, SetTellsThePreviousHandlerAndClicksTellTheCurrentOneOnce) {
    ButtonTestWorld w;
    auto& s = MakeSwitch<UI::ToggleButton, engine::Button>(w);
    std::vector<int> heard; // handler number * 10 + state
    s.Set("Music", true, [&](bool v) { heard.push_back(10 + v); });
    EXPECT_TRUE(heard.empty()) << "installing a handler never fires it";
    EXPECT_EQ(s.m_Title->GetText(), "Music");
    // The old handler hears the new state: 10 + 0 = 10. A 20 in the list would mean that the new
    // handler was called by its own installation.
    s.Set("Sound", false, [&](bool v) { heard.push_back(20 + v); });
    EXPECT_EQ(heard, std::vector{10});
    EXPECT_EQ(s.m_ToggleImage->transform().LocalPosition(), Vec3(-30, 0, 0)) << "Set is not animated";

    heard.clear();
    w.Tap();
    // Handler 2 with state on gives 20 + 1 = 21. A second entry would mean a doubled listener or
    // that the replaced handler is still attached.
    EXPECT_EQ(heard, std::vector{21});
    EXPECT_TRUE(s.IsOn());
    EXPECT_TRUE(s.m_ToggleImage->m_State);
    // Longer than the 0.25 s slide, so the knob has reached its end exactly.
    w.Seconds(0.3f);
    EXPECT_EQ(s.m_ToggleImage->transform().LocalPosition(), Vec3(30, 0, 0));
}

TEST(ToggleButton, AClickDuringTheSlideTurnsBackFromWhereTheKnobIs) {
    ButtonTestWorld w;
    auto& s = MakeSwitch<UI::ToggleButton, engine::Button>(w);
    // An empty handler: the clicks in this test must work with nobody to tell.
    s.Set("Vibration", false, {});
    w.Tap(); // towards on, 0.25 s
    w.Frames(4);
    const float midway = s.m_ToggleImage->transform().LocalPosition().x;
    // Guards the setup: the four frames must leave the knob between its ends, or the comparisons
    // below would prove nothing.
    ASSERT_GT(midway, -30.0f);
    ASSERT_LT(midway, 30.0f);
    w.Press(); // the click comes with the release; the slide goes on meanwhile
    // Read again after the press because the knob has moved on since `midway`; only this value is
    // a fair start for judging the turn.
    const float atClick = s.m_ToggleImage->transform().LocalPosition().x;
    w.Release();
    const float after = s.m_ToggleImage->transform().LocalPosition().x;
    // A slide restarted from the on end would put the knob near 30 and fail the first check; a
    // jump to the off end would fail the second.
    EXPECT_LT(after, atClick) << "turned back";
    EXPECT_GT(after, -30.0f) << "from where it was, not from an end";
    w.Seconds(0.3f);
    EXPECT_EQ(s.m_ToggleImage->transform().LocalPosition(), Vec3(-30, 0, 0));
    EXPECT_FALSE(s.IsOn());
}

TEST(ToggleButton, DisablingRemovesItsClickListener) {
    ButtonTestWorld w;
    auto& s = MakeSwitch<UI::ToggleButton, engine::Button>(w);
    // Only the switch component is disabled; its button stays active and still takes the tap, so
    // the unchanged state shows that the listener is gone.
    s.Enabled(false);
    w.Tap();
    EXPECT_FALSE(s.IsOn());
    s.Enabled(true);
    w.Tap();
    // Two listeners would flip the state twice in one tap and leave it off.
    EXPECT_TRUE(s.IsOn()) << "one listener again, not two";
}

TEST(ToggleButton2, SetAndClickThroughItsExtendedButton) {
    ButtonTestWorld w;
    auto& s = MakeSwitch<UI::ToggleButton2, ExtendedButton>(w);
    std::vector<int> heard;
    s.Set("Sound", true, [&](bool v) { heard.push_back(10 + v); });
    s.Set("Sound", true, [&](bool v) { heard.push_back(20 + v); });
    // The second Set repeats the state already held, yet the previous handler is still told: 10 +
    // 1 = 11.
    EXPECT_EQ(heard, std::vector{11});
    heard.clear();
    w.Tap();
    EXPECT_EQ(heard, std::vector{20});
    EXPECT_FALSE(s.m_ToggleImage->m_State);

    // Closed and opened again: its button was reset on disable and is set up again, once.
    s.gameObject().SetActive(false);
    // The handler given to Set must outlast the closing. The switch was left off, so one tap gives
    // 20 + 1 = 21, while a button set up twice would give 21 and then 20.
    s.gameObject().SetActive(true);
    heard.clear();
    w.Tap();
    EXPECT_EQ(heard, std::vector{21});
}

TEST(VibrationButton, TwoClicksBringTheStoredSettingBackAndTheIndicatorFollows) {
    ButtonTestWorld w;
    // The managers come first because the setting lives in StorageManager, which is read below
    // through its Instance.
    w.AddManagers();
    auto& button = w.MakeButton<ExtendedButton>("Vibration", {200, 150}, nullptr, false);
    auto& go = button.gameObject();
    auto* indicator = w.Scene().CreateGameObject("Indicator", &go).AddComponent<ImageToggle>();
    indicator->OnImage =
        w.Scene().CreateGameObject("On", &indicator->gameObject()).AddComponent<engine::Image>();
    indicator->OffImage =
        w.Scene().CreateGameObject("Off", &indicator->gameObject()).AddComponent<engine::Image>();
    auto* vibration = go.AddComponent<VibrationButton>();
    vibration->SetRefs();
    go.SetActive(true);

    StorageManager& storage = StorageManager::Instance();
    // The starting value is read, not assumed, so the test holds for either default. The indicator
    // must match it from activation on, before any click.
    const bool first = storage.IsVibrationOn();
    EXPECT_EQ(indicator->m_State, first);
    w.Tap();
    EXPECT_EQ(storage.IsVibrationOn(), !first);
    EXPECT_EQ(indicator->m_State, !first);
    w.Tap();
    EXPECT_EQ(storage.IsVibrationOn(), first);
    EXPECT_EQ(indicator->m_State, first);
}
