#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ButtonTestWorld.h"
#include "game/ui/ExtendedButton.h"

using namespace CorvaneSDKSlim;
using bt_test::ButtonTestWorld;

namespace {

struct ExtendedButtonTest : ::testing::Test {
    ButtonTestWorld w;
    ExtendedButton& button = w.MakeButton<ExtendedButton>("Button");
    engine::Image& label =
        *w.MakeButton<engine::Image>("Label", {50, 50}).gameObject().GetComponent<engine::Image>();
    int clicks = 0;
    std::vector<std::pair<bool, eButtonInteractivityChangeReason>> changes;

    ExtendedButtonTest() {
        label.SetColor({1, 0.5f, 0.5f, 1});
        button.m_Images.push_back(&label);
        button.DisabledColor({0.5f, 0.5f, 0.5f, 1});
    }
    void SetUp() {
        button.Setup([this] { ++clicks; }, {}, {}, {}, {}, {},
                     [this](bool v, eButtonInteractivityChangeReason r) { changes.emplace_back(v, r); });
    }
};

} // namespace

TEST_F(ExtendedButtonTest, SecondSetupWithoutResetChangesNothing) {
    button.SetInteractable(false);
    changes.clear();
    button.Setup([this] { clicks += 100; });
    EXPECT_FALSE(button.Interactable());
    EXPECT_TRUE(changes.empty());
    button.SetInteractable(true);
    w.Tap();
    EXPECT_EQ(clicks, 1);
    // The first set-up's interactivity handler is still the one installed.
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ExtendedButtonTest, SameValueRaisesNothingButReappliesTheLook) {
    ASSERT_TRUE(button.Interactable());
    changes.clear();
    // Another part of the game changed a colour while the button looked normal.
    label.SetColor({0, 1, 0, 1});
    button.SetInteractable(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(label.GetColor(), (engine::Color{0, 1, 0, 1}));

    button.SetInteractable(false);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::pair(false, eButtonInteractivityChangeReason::Manual));
    EXPECT_EQ(label.GetColor(), (engine::Color{0, 0.5f, 0, 1}));
    // Applying the disabled look again keeps multiplying the captured colour, never the tinted one.
    button.SetInteractable(false);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(label.GetColor(), (engine::Color{0, 0.5f, 0, 1}));
}

TEST_F(ExtendedButtonTest, ResetKeepsTheLookAndDropsEveryHandler) {
    button.SetInteractable(false);
    button.OnClick.Add([this] { clicks += 10; }); // added by other code
    changes.clear();
    button.ResetState();
    EXPECT_FALSE(button.m_IsSetup());
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(button.CurrState(), eButtonState::Disabled);
    EXPECT_EQ(label.GetColor(), (engine::Color{0.5f, 0.25f, 0.25f, 1}));
    EXPECT_TRUE(changes.empty()); // handlers were dropped before the reset's own change

    button.Setup([this] { ++clicks; });
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(label.GetColor(), (engine::Color{1, 0.5f, 0.5f, 1}));
    w.Tap();
    EXPECT_EQ(clicks, 1);
}
