// Touch phases, the pointer, the desktop pinch and screen facts, fed through the same queue the
// window host uses.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace {

using engine::InputSystem;
using engine::TouchPhase;
using engine::Vec2;

// Tests push events as a window would and then run a frame, which is when the input system takes
// them in. The world is declared before input, because the reference is initialised from it.
struct InputTest : ::testing::Test {
    engine::World world;
    InputSystem& input = world.AddSystem<InputSystem>();

    // Returns null when no such finger is listed. The pointer leads into the system's own list, so
    // look the finger up again after each frame.
    const engine::Touch* Finger(int id) const {
        for (const auto& t : input.Touches())
            if (t.fingerId == id)
                return &t;
        return nullptr;
    }
};

TEST_F(InputTest, AFingerGoesThroughBeganStationaryMovedEndedThenLeavesTheList) {
    input.PushTouchDown(7, {10, 20});
    world.Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{10, 20}));

    // A frame without events turns Began into Stationary, so Began is seen for one frame only.
    world.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.PushTouchMove(7, {13, 24});
    world.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position less the old one: 13 - 10 and 24 - 20.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{3, 4}));

    input.PushTouchUp(7, {14, 24});
    world.Frame();
    // A lifted finger stays listed for one frame so that readers can see Ended. It leaves the list
    // on the next frame.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The lift carries its own position, which counts even though no move event announced it.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{14, 24}));

    world.Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, ACancelledFingerIsReportedCancelledOnce) {
    input.PushTouchDown(1, {0, 0});
    world.Frame();
    input.PushTouchCancel(1);
    world.Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    world.Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, ATapThatArrivesWithinOneFrameIsSeenBeganThenEnded) {
    input.PushTouchDown(3, {5, 5});
    // Both events are taken in by one frame, but a touch has one phase at a time. The release is
    // therefore held back a frame, or the tap would never be seen as Began.
    input.PushTouchUp(3, {5, 5});
    world.Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    world.Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, AClickWithinOneFrameIsAPressThenARelease) {
    input.PushPointerButton(true, {4, 4});
    // The mouse button follows the same rule as a tap: the release waits, so the press is seen as
    // held for one frame.
    input.PushPointerButton(false, {4, 4});
    world.Frame();
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerReleasedThisFrame());
    world.Frame();
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownIn) {
    // The ids are out of numeric order on purpose, so a list sorted by id would fail.
    input.PushTouchDown(9, {1, 1});
    input.PushTouchDown(2, {2, 2});
    world.Frame();
    input.PushTouchDown(5, {3, 3});
    world.Frame();
    ASSERT_EQ(input.TouchCount(), 3);
    EXPECT_EQ(input.GetTouch(0).fingerId, 9);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(2).fingerId, 5);
}

TEST_F(InputTest, ThePointerFollowsThePrimaryFingerAndTheMouseOtherwise) {
    input.PushPointerMove({100, 100});
    world.Frame();
    EXPECT_EQ(input.PointerPosition(), (Vec2{100, 100}));

    input.PushTouchDown(4, {30, 40});
    world.Frame();
    EXPECT_EQ(input.PointerPosition(), (Vec2{30, 40}));
    EXPECT_TRUE(input.PointerPressedThisFrame());
    // A second finger does not take the pointer over.
    input.PushTouchDown(8, {300, 400});
    // Finger 8 goes down in the same frame as finger 4 moves, and the pointer must still take its
    // position from finger 4.
    input.PushTouchMove(4, {31, 41});
    world.Frame();
    EXPECT_EQ(input.PointerPosition(), (Vec2{31, 41}));
    EXPECT_TRUE(input.PointerHeld());

    input.PushTouchUp(4, {32, 42});
    world.Frame();
    // Finger 8 is still down here, yet the pointer is released, since it belongs to the finger
    // that went down first.
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.PointerPosition(), (Vec2{32, 42}));
}

TEST_F(InputTest, WheelWithTheModifierPinchesTwoSyntheticFingersAroundThePointer) {
    input.SetReportedDpi(100);
    input.PushPointerMove({200, 300});
    input.PushPinchModifier(true);
    input.PushWheel(1);
    world.Frame();
    const auto* a = Finger(InputSystem::kPinchFingerA);
    const auto* b = Finger(InputSystem::kPinchFingerB);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->phase, TouchPhase::Began);
    EXPECT_TRUE(a->synthetic);
    EXPECT_FLOAT_EQ(b->position.x - a->position.x, InputSystem::kPinchStartInches * 100);
    EXPECT_FLOAT_EQ((a->position.x + b->position.x) / 2, 200);

    world.Frame(); // held, no wheel: still fingers
    EXPECT_EQ(Finger(InputSystem::kPinchFingerA)->phase, TouchPhase::Stationary);

    input.PushWheel(2); // spreading
    world.Frame();
    a = Finger(InputSystem::kPinchFingerA);
    b = Finger(InputSystem::kPinchFingerB);
    EXPECT_EQ(a->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(b->position.x - a->position.x,
                    (InputSystem::kPinchStartInches + 2 * InputSystem::kPinchInchesPerNotch) * 100);

    input.PushWheel(-50); // closing never crosses the fingers
    world.Frame();
    a = Finger(InputSystem::kPinchFingerA);
    b = Finger(InputSystem::kPinchFingerB);
    EXPECT_GT(b->position.x, a->position.x);

    input.PushPinchModifier(false);
    world.Frame();
    EXPECT_EQ(Finger(InputSystem::kPinchFingerA)->phase, TouchPhase::Ended);
    world.Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    // The pinch never moved the pointer.
    EXPECT_EQ(input.PointerPosition(), (Vec2{200, 300}));
}

TEST_F(InputTest, TheWheelAlonePinchesWhileItTurnsAndLetsGoOnceItRests) {
    input.SetReportedDpi(100);
    input.PushPointerMove({200, 300});
    input.PushWheel(1);
    world.Frame();
    ASSERT_NE(Finger(InputSystem::kPinchFingerA), nullptr);
    EXPECT_EQ(Finger(InputSystem::kPinchFingerA)->phase, TouchPhase::Began);

    // The notch that put the fingers down spreads them on the next frame: one notch zooms.
    world.Frame();
    const auto* a = Finger(InputSystem::kPinchFingerA);
    const auto* b = Finger(InputSystem::kPinchFingerB);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(b->position.x - a->position.x,
                    (InputSystem::kPinchStartInches + InputSystem::kPinchInchesPerNotch) * 100);

    // Resting short of the limit keeps the fingers down; a notch in between starts the rest again.
    for (int i = 0; i < InputSystem::kWheelPinchRestFrames - 1; ++i)
        world.Frame();
    input.PushWheel(-1);
    world.Frame();
    EXPECT_EQ(Finger(InputSystem::kPinchFingerA)->phase, TouchPhase::Moved);
    for (int i = 0; i < InputSystem::kWheelPinchRestFrames - 1; ++i)
        world.Frame();
    EXPECT_EQ(Finger(InputSystem::kPinchFingerA)->phase, TouchPhase::Stationary);
    world.Frame();
    EXPECT_EQ(Finger(InputSystem::kPinchFingerA)->phase, TouchPhase::Ended);
    world.Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.PointerPosition(), (Vec2{200, 300}));
}

TEST_F(InputTest, TheWheelLeavesADragAloneAndAPressEndsItsPinch) {
    input.PushPointerMove({200, 300});
    input.PushPointerButton(true, {200, 300});
    world.Frame();
    input.PushWheel(3); // during a drag
    world.Frame();
    EXPECT_EQ(Finger(InputSystem::kPinchFingerA), nullptr);
    input.PushPointerButton(false, {200, 300});
    world.Frame();

    input.PushWheel(1);
    world.Frame();
    ASSERT_NE(Finger(InputSystem::kPinchFingerA), nullptr);
    input.PushPointerButton(true, {200, 300});
    world.Frame();
    EXPECT_EQ(Finger(InputSystem::kPinchFingerA)->phase, TouchPhase::Ended);
    EXPECT_TRUE(input.MousePressedThisFrame());
}

TEST_F(InputTest, DpiIs320UnlessTheDisplayReportsOne) {
    EXPECT_FLOAT_EQ(input.Dpi(), 320);
    // A reported value of zero counts as no report, so the default stays.
    input.SetReportedDpi(0);
    EXPECT_FLOAT_EQ(input.Dpi(), 320);
    input.SetReportedDpi(458);
    EXPECT_FLOAT_EQ(input.Dpi(), 458);
}

TEST_F(InputTest, ScreenSizeChangeIsRaisedOnlyWhenTheSizeChanges) {
    std::vector<std::pair<int, int>> seen;
    input.ScreenSizeChanged.Add([&](int w, int h) { seen.emplace_back(w, h); });
    input.PushScreenSize(540, 960);
    world.Frame();
    // The same size again must not raise the event, so only two entries are expected from three
    // pushes.
    input.PushScreenSize(540, 960);
    world.Frame();
    input.PushScreenSize(960, 540);
    world.Frame();
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{540, 960}, {960, 540}}));
    EXPECT_EQ(input.ScreenWidth(), 960);
}

} // namespace

TEST_F(InputTest, AKeyIsPressedHeldAndReleasedByNameWithoutRegardToCase) {
    input.PushKey("Left Shift", true);
    world.Frame();
    EXPECT_TRUE(input.KeyPressedThisFrame("left shift"));
    EXPECT_TRUE(input.KeyHeld("LEFT SHIFT"));
    EXPECT_FALSE(input.KeyHeld("Right Shift"));
    world.Frame();
    // The press is an edge that lasts one frame, while the held state stays until the release.
    EXPECT_FALSE(input.KeyPressedThisFrame("Left Shift"));
    EXPECT_TRUE(input.KeyHeld("Left Shift"));
    // A press and release that arrive together are seen in two frames.
    input.PushKey("Left Shift", false);
    // Waiting applies per key: N's release is put off because N went down in this same frame,
    // while the release of Left Shift, pressed earlier, takes effect at once.
    input.PushKey("N", true);
    input.PushKey("N", false);
    world.Frame();
    EXPECT_TRUE(input.KeyReleasedThisFrame("Left Shift"));
    EXPECT_TRUE(input.KeyPressedThisFrame("n"));
    EXPECT_FALSE(input.KeyReleasedThisFrame("n"));
    world.Frame();
    EXPECT_TRUE(input.KeyReleasedThisFrame("n"));
    EXPECT_FALSE(input.KeyHeld("n"));
}
