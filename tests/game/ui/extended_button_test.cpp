/*
 * Checks how ExtendedButton's set-up, interactivity and look depend on one another. The fixture
 * gives one button a separate label to tint and records clicks and interactivity changes, so a
 * changed colour can be told from a raised notification. Setup() installs the handlers and enables
 * the button, and a further call is ignored until ResetState() has dropped them. Disabling
 * multiplies the captured normal colours by the disabled colour, and enabling puts the captured
 * ones back. The material and module tests build inactive buttons and fill their fields before
 * activating them, so that everything is in place on waking.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ButtonTestWorld.h"
#include "game/ui/ExtendedButton.h"
#include "game/ui/ExtendedButtonModuleBehaviour.h"

using namespace CorvaneSDKSlim;
using bt_test::ButtonTestWorld;

namespace {

struct ExtendedButtonTest : ::testing::Test {
    ButtonTestWorld w;
    ExtendedButton& button = w.MakeButton<ExtendedButton>("Button");
    // Centred at (50, 50) and 100 x 60 in size, it ends at x = 100, clear of the button that
    // starts at x = 150, so it cannot catch the taps.
    engine::Image& label =
        *w.MakeButton<engine::Image>("Label", {50, 50}).gameObject().GetComponent<engine::Image>();
    int clicks = 0;
    std::vector<std::pair<bool, eButtonInteractivityChangeReason>> changes;

    ExtendedButtonTest() {
        // Unequal channels make the multiplication visible: with the 0.5 grey below, 1 becomes 0.5
        // and 0.5 becomes 0.25.
        label.SetColor({1, 0.5f, 0.5f, 1});
        // The label is not the button's child; being on this list is what makes the button tint
        // it.
        button.m_Images.push_back(&label);
        button.DisabledColor({0.5f, 0.5f, 0.5f, 1});
    }
    // The test framework calls this after the constructor, so the label and the disabled colour
    // are in place before Setup() runs. The tests clear the recorded changes before counting new
    // ones.
    void SetUp() {
        button.Setup([this] { ++clicks; }, {}, {}, {}, {}, {},
                     [this](bool v, eButtonInteractivityChangeReason r) { changes.emplace_back(v, r); });
    }
};

} // namespace

TEST_F(ExtendedButtonTest, SecondSetupWithoutResetChangesNothing) {
    // Disabled first, since a second set-up that took effect would be seen enabling it again.
    button.SetInteractable(false);
    changes.clear();
    // The distinct amount tells the handlers apart: 1 means the first alone, 100 the second alone
    // and 101 both.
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
    // The button is already interactable, so no change is reported, and the green set from outside
    // is not overwritten by the label's first colour.
    button.SetInteractable(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(label.GetColor(), (engine::Color{0, 1, 0, 1}));

    // The green is captured now, giving (0, 0.5, 0). Multiplying the label's first colour would
    // have given (0.5, 0.25, 0.25).
    button.SetInteractable(false);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::pair(false, eButtonInteractivityChangeReason::Manual));
    EXPECT_EQ(label.GetColor(), (engine::Color{0, 0.5f, 0, 1}));
    // Applying the disabled look again keeps multiplying the captured colour, never the tinted one.
    button.SetInteractable(false);
    // A tint applied on top of the tinted colour would have brought green down to 0.25.
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(label.GetColor(), (engine::Color{0, 0.5f, 0, 1}));
}

TEST_F(ExtendedButtonTest, ResetKeepsTheLookAndDropsEveryHandler) {
    button.SetInteractable(false);
    // Goes straight onto the click event rather than through Setup(), to show that a reset removes
    // such handlers too. If it survived, the final count would be 11.
    button.OnClick.Add([this] { clicks += 10; }); // added by other code
    changes.clear();
    button.ResetState();
    EXPECT_FALSE(button.m_IsSetup());
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(button.CurrState(), eButtonState::Disabled);
    EXPECT_EQ(label.GetColor(), (engine::Color{0.5f, 0.25f, 0.25f, 1}));
    EXPECT_TRUE(changes.empty()); // handlers were dropped before the reset's own change

    button.Setup([this] { ++clicks; });
    // The reset happened while the label was tinted, yet the full colour returns here, so the
    // captured colour outlives the reset.
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(label.GetColor(), (engine::Color{1, 0.5f, 0.5f, 1}));
    w.Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ExtendedButtonTest, TheOverrideMaterialIsAPrivateCopyGreyedOutOnlyWhileDisabled) {
    auto shared = std::make_shared<engine::Material>("Button");
    ButtonTestWorld& world = w;
    // Created inactive so that the material override is assigned before the button wakes.
    ExtendedButton& a = world.MakeButton<ExtendedButton>("A", {50, 250}, nullptr, false);
    ExtendedButton& b = world.MakeButton<ExtendedButton>("B", {350, 250}, nullptr, false);
    for (ExtendedButton* x : {&a, &b}) {
        x->MaterialOverride = shared;
        x->m_OriginalImage = x->gameObject().GetComponent<engine::Image>();
        // The main image is put on the tint list on purpose. If it were tinted like the others,
        // its red would drop to 0.5.
        x->m_Images.push_back(x->m_OriginalImage);
        x->m_OriginalImage->SetColor({1, 0, 0, 1});
        x->DisabledColor({0.5f, 0.5f, 0.5f, 1});
        x->gameObject().SetActive(true);
        x->Setup();
    }
    // Only one of the two buttons sharing the material is disabled. The other button and the
    // shared material both have to stay unchanged, which holds only if each button writes to its
    // own copy.
    a.SetInteractable(false);
    EXPECT_TRUE(a.m_OriginalImage->Desaturated());
    EXPECT_FALSE(b.m_OriginalImage->Desaturated());
    EXPECT_EQ(shared->GetFloat(ExtendedButton::k_MaterialID_Desaturated), 0.0f);
    EXPECT_EQ(a.m_OriginalImage->GetColor(), (engine::Color{1, 0, 0, 1})) << "the main image is never tinted";
    a.SetInteractable(true);
    EXPECT_FALSE(a.m_OriginalImage->Desaturated());
}

TEST_F(ExtendedButtonTest, ModulesRestyleTheirGraphicsByKind) {
    auto disabledSprite = std::make_shared<engine::Sprite>();
    auto normalSprite = std::make_shared<engine::Sprite>();
    struct Case {
        eExtendedButtonModuleType type;
        bool copyColors;
        engine::Color disabledImage;
    };
    // The icon starts at 0.2. Multiplying gives 0.2 x 0.5 = 0.1 with the button's colour or 0.2 x
    // 0.25 = 0.05 with the module's own. Setting replaces it with 0.25, and swapping the sprite
    // leaves the colour at 0.2.
    const Case cases[] = {
        {eExtendedButtonModuleType::ColorMultiply, true, {0.1f, 0.1f, 0.1f, 1}},     // the button's grey 0.5
        {eExtendedButtonModuleType::ColorMultiply, false, {0.05f, 0.05f, 0.05f, 1}}, // its own 0.25
        {eExtendedButtonModuleType::ColorSet, false, {0.25f, 0.25f, 0.25f, 1}},
        {eExtendedButtonModuleType::SpriteSwap, true, {0.2f, 0.2f, 0.2f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ExtendedButton& b = w.MakeButton<ExtendedButton>("Moduled", {200, 150}, nullptr, false);
        b.DisabledColor({0.5f, 0.5f, 0.5f, 1});
        auto* module = b.gameObject().AddComponent<ExtendedButtonModuleBehaviour>();
        auto& icon = *w.MakeButton<engine::Image>("Icon", {20, 20}, &b.gameObject())
                          .gameObject()
                          .GetComponent<engine::Image>();
        icon.SetColor({0.2f, 0.2f, 0.2f, 1});
        icon.SetSprite(normalSprite);
        module->m_Image = &icon;
        module->m_Type = c.type;
        module->m_CopyColorStatesFromParent = c.copyColors;
        // The first colour is for the normal state and the second for the disabled one. Neither
        // equals the icon's 0.2, so a replaced colour cannot be mistaken for a kept one.
        module->m_ColorStates = {{0.75f, 0.75f, 0.75f, 1}, {0.25f, 0.25f, 0.25f, 1}};
        module->m_SpriteState.disabledSprite = disabledSprite;
        // The module is put on the button's list by hand, before activation, for the button to
        // pass its state on to it.
        b.m_Modules.push_back(module);
        b.gameObject().SetActive(true);
        b.Setup();
        b.SetInteractable(false);
        const engine::Color got = icon.GetColor();
        // One channel is enough, as the three are equal in every case.
        EXPECT_NEAR(got.r, c.disabledImage.r, 1e-6f);
        EXPECT_EQ(icon.GetSprite(),
                  c.type == eExtendedButtonModuleType::SpriteSwap ? disabledSprite : normalSprite);
        b.SetInteractable(true);
        // Enabling restores the icon's own 0.2, except for the kind that sets colours, which goes
        // to the module's normal 0.75.
        EXPECT_NEAR(icon.GetColor().r, c.type == eExtendedButtonModuleType::ColorSet ? 0.75f : 0.2f, 1e-6f);
        EXPECT_EQ(icon.GetSprite(), normalSprite);
        // The icon is a child and goes with the button. The frame lets the removal finish before
        // the next case builds at the same spot.
        w.Scene().Destroy(b.gameObject());
        w.Frames(1);
    }
}
