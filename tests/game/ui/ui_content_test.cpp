// Buttons and toggles placed in a layout file with their scene fields.
#include <gtest/gtest.h>

#include <string>

#include "ButtonTestWorld.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/boot/GameComponents.h"
#include "game/ui/ExtendedButtonModuleBehaviour.h"
#include "game/ui/ExtendedButton_RV.h"
#include "game/ui/ToggleButton2.h"

using namespace CorvaneSDKSlim;

namespace {

// Loads layout text into a button test world, below its canvas, with a registry of its own so that
// each test starts from the same set of component types.
struct UIContentTest : ::testing::Test {
    bt_test::ButtonTestWorld w;
    engine::ComponentRegistry registry;

    UIContentTest() {
        // The game's registrar goes first and the engine parts only fill the gaps, so a type it
        // already describes keeps that description and is not registered twice.
        RegisterGameComponents(registry);
        // The engine's UI parts the layouts are made of, where the registrar does not describe them.
        RegisterIfAbsent<engine::RectTransform>();
        RegisterIfAbsent<engine::CanvasGroup>();
        RegisterIfAbsent<engine::Image>();
        RegisterIfAbsent<engine::Text>();
    }
    template <class T>
    void RegisterIfAbsent() {
        if (!registry.Find<T>())
            registry.Register<T>();
    }
    // Wraps the text in the "objects" array, so a test passes one object or several separated by
    // commas; error paths then count from /objects/0.
    engine::LoadResult Load(const std::string& objects) {
        return engine::LoadSceneText(R"({"objects": [)" + objects + "]}", "screen.json", registry, w.Scene(),
                                     w.canvas);
    }
};

} // namespace

TEST_F(UIContentTest, ARewardedVideoButtonReadsItsSceneFields) {
    // References are written as object paths starting at the root's name, and the field's type
    // picks the component: "Claim/Icon" means the Image in m_Images but the module in m_Modules.
    // The button names children that come later in the text, so references can be resolved only
    // once the whole tree exists.
    const auto result = Load(R"({"name": "Claim", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "CanvasGroup"},
        {"type": "ExtendedButton_RV", "fields": {
            "disabledColor": [0.5, 0.5, 0.5, 1], "CanDoHaptics": false, "HapticType": "MediumImpact",
            "ScaleSizeType": "CustomScale", "CustomScale": [1.1, 1.1, 1], "ResetOnDisable": false,
            "m_CanvasGroup": "Claim", "m_OriginalImage": "Claim", "m_Images": ["Claim/Icon"],
            "m_Texts": ["Claim/Label"], "m_RichTexts": [], "m_Modules": ["Claim/Icon"],
            "OpenConfirmationScreen": true, "DisableVisualOnClick": false}}],
        "children": [
            {"name": "Icon", "components": [{"type": "Image"},
                {"type": "ExtendedButtonModuleBehaviour", "fields": {"m_Type": "ColorSet",
                 "m_CopyColorStatesFromParent": false, "m_Image": "Claim/Icon",
                 "m_ColorStates": {"normalColor": [1, 1, 1, 1], "disabledColor": [0, 0, 0, 1]}}}]},
            {"name": "Label", "components": [{"type": "Text"}]}]})");
    // The streamed message is evaluated only when the assertion fails, so errors.front() is not
    // touched on an empty list.
    ASSERT_TRUE(result.Ok()) << result.errors.front().path << ": " << result.errors.front().message;
    auto* b = result.roots[0]->GetComponent<ExtendedButton_RV>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->DisabledColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(b->CanDoHaptics);
    EXPECT_EQ(b->HapticType, eHapticTypes::MediumImpact);
    EXPECT_EQ(b->ScaleSizeType, eButtonScaleSizeType::CustomScale);
    EXPECT_FALSE(b->ResetOnDisable);
    EXPECT_TRUE(b->OpenConfirmationScreen);
    EXPECT_FALSE(b->DisableVisualOnClick);
    // DisableButtonAfterAdShown is absent from the fields above, so this shows that loading leaves
    // an unnamed field as the constructor set it.
    EXPECT_TRUE(b->DisableButtonAfterAdShown) << "left out: its default";
    ASSERT_EQ(b->m_Modules.size(), 1u);
    EXPECT_EQ(b->m_Modules[0]->m_Type, eExtendedButtonModuleType::ColorSet);
    EXPECT_EQ(b->m_CanvasGroup.Get(), result.roots[0]->GetComponent<engine::CanvasGroup>());
    ASSERT_EQ(b->m_Texts.size(), 1u);

    b->SetInteractable(false, eButtonInteractivityChangeReason::Manual);
    // The change must reach the module at once, with no frame run. The module does not copy its
    // parent's colours, so its own black disabledColor is expected on the icon, not the button's
    // grey of 0.5.
    EXPECT_EQ(b->m_Modules[0]->m_Image->GetColor(), (engine::Color{0, 0, 0, 1}));
}

TEST_F(UIContentTest, ASwitchWithoutItsPartsIsAContentError) {
    // "Music" is a lone ToggleButton with no children at all. "Sound" has its button, title and
    // knob but no end positions either, and still must add no error: the count below has to be
    // exactly one.
    const auto result = Load(R"({"name": "Music", "components": [{"type": "ToggleButton"}]},
        {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "ExtendedButton"},
            {"type": "ToggleButton2", "fields": {"m_isOn": true}}],
         "children": [{"name": "Title", "components": [{"type": "Text"}]},
                      {"name": "Knob", "components": [{"type": "ImageToggle"}]}]})");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].path, "/objects/0/components/0");
    // The message has to name the missing child, so that whoever edits the layout knows what to
    // add.
    EXPECT_NE(result.errors[0].message.find("offPosition"), std::string::npos) << result.errors[0].message;
}
