// The input manager's samples: drag in inches per physics step with the sensitivity, no drag
// events without movement, and the two-finger pinch with its restarts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "game/input/InputManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::Subscription;
using engine::Vec2;

// Feeds the input manager scripted pointer and touch input and records what it raises, so that
// events and getters can be compared with worked values. A test queues a move or a touch, runs a
// frame so that the manager sees it, and calls InputDown and InputUp itself, as this world has no
// UI surface to do so. Configuration is changed at the start of a test, ahead of the press or
// touches it should affect.
struct InputManagerTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    engine::InputSystem& input = env.world->AddSystem<engine::InputSystem>();
    InputManager* manager = nullptr;
    std::vector<Vec2> drags, deltas;
    std::vector<float> zooms, zoomDeltas;
    int downs = 0, ups = 0;
    // The callbacks write to the vectors and counters through this, so those members are declared
    // first: they exist before a subscription does and outlive it.
    Subscription<Vec2> drag{InputManager::OnDrag, [this](Vec2 d) { drags.push_back(d); }};
    Subscription<Vec2> delta{InputManager::OnDragDelta, [this](Vec2 d) { deltas.push_back(d); }};
    Subscription<float> zoom{InputManager::OnTouchZoom, [this](float z) { zooms.push_back(z); }};
    Subscription<float> zoomDelta{InputManager::OnTouchZoomDelta,
                                  [this](float z) { zoomDeltas.push_back(z); }};
    Subscription<Vec2> down{InputManager::OnInputDown, [this](Vec2) { ++downs; }};
    Subscription<> up{InputManager::OnInputUp, [this] { ++ups; }};

    InputManagerTest() {
        // At 100 dots per inch, 100 pixels make one inch; the expected values in the tests rest on
        // this.
        input.SetReportedDpi(100);
        manager = env.Scene().CreateGameObject("InputManager").AddComponent<InputManager>();
        env.world->Frame();
    }
};

TEST_F(InputManagerTest, APressWithoutMovementRaisesDownAndUpButNoDrag) {
    input.PushPointerButton(true, {200, 300});
    env.world->Frame();
    manager->InputDown();
    // The pointer stays at (200, 300) for these ten frames, so neither the total nor the step
    // delta has anything to report.
    env.world->Frames(10);
    manager->InputUp();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(deltas.empty());
}

TEST_F(InputManagerTest, TheDragIsInInchesTimesTheSensitivity) {
    env.config->Input.DragSensitivity = {2, 1};
    input.PushPointerMove({200, 300});
    env.world->Frame();
    manager->InputDown();
    input.PushPointerMove({300, 300}); // one inch to the right at 100 dpi
    env.world->Frames(3);
    ASSERT_FALSE(drags.empty());
    EXPECT_EQ(drags.back(), (Vec2{2, 0}));
    ASSERT_EQ(deltas.size(), 1u) << "the step delta is raised once, on the step that saw the move";
    EXPECT_EQ(deltas[0], (Vec2{2, 0}));
    // The total is kept while the press is held: (300 - 200) / 100 = 1 inch, times 2 in x. InputUp
    // clears it at once, with no frame in between.
    EXPECT_EQ(manager->Drag(), (Vec2{2, 0}));
    manager->InputUp();
    EXPECT_EQ(manager->Drag(), (Vec2{0, 0}));
    env.world->Frames(3);
    EXPECT_EQ(deltas.size(), 1u) << "no sampling once released";
}

TEST_F(InputManagerTest, APinchReportsTheChangeOfFingerDistanceAndRestartsOnAThirdFinger) {
    env.config->Input.CalculateMultiTouch = true;
    input.PushTouchDown(1, {100, 100});
    input.PushTouchDown(2, {200, 100});
    env.world->Frames(3);
    EXPECT_TRUE(zoomDeltas.empty()) << "two fingers held still raise nothing";

    // The finger distance grows from 100 to 150 pixels, 50 / 100 = 0.5 inch; the next move, to 200
    // pixels, adds another 0.5 and brings the total to 1.
    input.PushTouchMove(2, {250, 100});
    env.world->Frame();
    ASSERT_EQ(zoomDeltas.size(), 1u);
    EXPECT_FLOAT_EQ(zoomDeltas[0], 0.5f) << "spreading is positive, in inches";
    input.PushTouchMove(2, {300, 100});
    env.world->Frame();
    ASSERT_EQ(zoomDeltas.size(), 2u);
    EXPECT_FLOAT_EQ(zoomDeltas[1], 0.5f);
    EXPECT_FLOAT_EQ(zooms.back(), 1.0f) << "the total since the pinch began";

    input.PushTouchDown(3, {400, 400});
    // Finger 2 moves in the same frame as the third lands: if counted, 200 to 250 pixels would
    // raise another 0.5.
    input.PushTouchMove(2, {350, 100});
    env.world->Frame();
    EXPECT_EQ(zoomDeltas.size(), 2u) << "a third finger restarts the pinch without an event";
    EXPECT_EQ(manager->TouchZoom(), 0.0f);
}

TEST_F(InputManagerTest, WithoutTheJoystickItsVectorsStayZero) {
    input.PushPointerMove({100, 100});
    env.world->Frame();
    manager->InputDown();
    input.PushPointerMove({400, 400});
    env.world->Frames(3);
    EXPECT_EQ(manager->JoystickDirection(), (Vec2{0, 0}));
    EXPECT_EQ(manager->JoystickPosition(), (Vec2{0, 0}));
}

TEST_F(InputManagerTest, ANonStaticJoystickPulledPastItsRadiusFollowsTheFinger) {
    env.config->Input.IsUseJoystick = true;
    env.config->Input.Joystick.Radius = 1; // inches
    input.PushPointerMove({100, 100});
    env.world->Frame();
    manager->InputDown();
    EXPECT_EQ(manager->JoystickPosition(), (Vec2{100, 100}));
    input.PushPointerMove({400, 100}); // three inches right
    env.world->Frames(3);
    // The finger is 300 pixels from the old centre and the radius is 100 pixels, so the centre
    // moves to 400 - 100 = 300.
    EXPECT_FLOAT_EQ(glm::length(manager->JoystickDirection()), 1.0f);
    EXPECT_NEAR(manager->JoystickPosition().x, 300, 1e-3) << "the centre is dragged to one radius behind";
    EXPECT_EQ(manager->JoystickHandleLocalPosition(), manager->JoystickDirection());
}

} // namespace
