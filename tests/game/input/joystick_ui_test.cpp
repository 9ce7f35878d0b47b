// The joystick view is switched off unless the configuration uses and shows the joystick; shown,
// it follows the input manager's joystick.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputManager.h"
#include "game/input/JoystickUI.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// Builds a small canvas with a joystick view, its outline and its handle, next to an input
// manager, and checks what the view shows. Configuration has to be set before Build, since the
// view's active state is checked as soon as Build returns, with no frame run. Presses then go
// straight to the input manager, and their effect is read back from the outline.
struct JoystickUITest : ::testing::Test {
    bt_test::CoreTestWorld env;
    engine::InputSystem& input = env.world->AddSystem<engine::InputSystem>();
    engine::GameObject* view = nullptr;
    engine::GameObject* outline = nullptr;

    JoystickUI& Build() {
        input.SetReportedDpi(100);
        env.Scene().CreateGameObject("InputManager").AddComponent<InputManager>();
        engine::Scene& scene = env.Scene();
        scene.BeginBatch();
        auto& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        view = &scene.CreateGameObject("Joystick", &canvas);
        view->AddComponent<engine::RectTransform>();
        outline = &scene.CreateGameObject("Joystick Outline", view);
        outline->AddComponent<engine::RectTransform>();
        outline->AddComponent<engine::Image>();
        auto& handle = scene.CreateGameObject("Joystick Handle", outline);
        handle.AddComponent<engine::RectTransform>();
        handle.AddComponent<engine::Image>();
        // Added once the outline and handle exist beneath the view, with SetRefs called before the
        // batch ends; keep that order when changing the hierarchy.
        auto* ui = view->AddComponent<JoystickUI>();
        ui->SetRefs();
        scene.EndBatch();
        return *ui;
    }
};

TEST_F(JoystickUITest, WithoutTheJoystickTheViewIsHidden) {
    Build();
    EXPECT_FALSE(view->ActiveSelf());
}

TEST_F(JoystickUITest, ShownItSitsAtTheJoystickCentreAndAppearsOnlyWhilePressed) {
    env.config->Input.IsUseJoystick = true;
    env.config->Input.Joystick.IsShowVisuals = true;
    Build();
    ASSERT_TRUE(view->ActiveSelf());
    input.PushPointerMove({150, 250});
    env.world->Frame();
    InputManager::Instance().InputDown();
    EXPECT_TRUE(outline->ActiveSelf());
    // InputDown shows the outline at once, but its position is read only after a frame. With the
    // scaler left at its defaults, the pointer's pixel position (150, 250) comes back unchanged.
    env.world->Frame();
    EXPECT_EQ(outline->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vec2{150, 250}));
    InputManager::Instance().InputUp();
    EXPECT_FALSE(outline->ActiveSelf());
}

} // namespace
