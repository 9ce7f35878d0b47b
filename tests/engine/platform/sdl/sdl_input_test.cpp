// SDL's events become the input system's: window coordinates (top-left origin) turn into screen
// pixels with the origin at the bottom-left, fingers into touches, Ctrl + wheel into a pinch.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/scene/World.h"

namespace {

using engine::Vec2;

struct SdlInputTest : ::testing::Test {
    static constexpr int kW = 120, kH = 80;
    std::unique_ptr<engine::GlWindow> window;
    engine::World world;
    engine::InputSystem& input = world.AddSystem<engine::InputSystem>();

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowConfig config;
        config.width = kW;
        config.height = kH;
        config.hidden = true;
        config.msaaSamples = 0;
        std::string error;
        window = engine::GlWindow::Open(config, error);
        ASSERT_TRUE(window) << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    bool PumpAndFrame() {
        const bool running = engine::PumpSdlEvents(*window, input);
        world.Frame();
        return running;
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
};

TEST_F(SdlInputTest, TheMouseBecomesThePointerWithYUp) {
    Push(Button(SDL_MOUSEBUTTONDOWN, 10, 20));
    ASSERT_TRUE(PumpAndFrame());
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), (Vec2{10, kH - 20}));
    EXPECT_EQ(input.ScreenWidth(), kW);
    EXPECT_EQ(input.ScreenHeight(), kH);
    Push(Button(SDL_MOUSEBUTTONUP, 30, 5));
    PumpAndFrame();
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.PointerPosition(), (Vec2{30, kH - 5}));
}

TEST_F(SdlInputTest, FingersBecomeTouchesAndCtrlWheelAPinch) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    Push(f);
    PumpAndFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{kW * 0.25f, kH * 0.25f}));
    f.type = SDL_FINGERUP;
    Push(f);
    PumpAndFrame();
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
    PumpAndFrame();

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_LCTRL;
    Push(k);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 1;
    Push(w);
    PumpAndFrame();
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_TRUE(input.GetTouch(0).synthetic);
}

TEST_F(SdlInputTest, ClosingTheWindowStopsThePump) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    EXPECT_FALSE(PumpAndFrame());
}

} // namespace
