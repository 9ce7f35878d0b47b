// SDL's events become the input system's: window coordinates (top-left origin) turn into screen
// pixels with the origin at the bottom-left, fingers into touches, Ctrl + wheel into a pinch; a
// window wider than the design aspect gives the game its portrait column.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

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
    bool PumpAndFrame(float designAspect = 0) {
        const bool running = engine::PumpSdlEvents(*window, input, designAspect);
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
    // A finger at (x, y) as fractions of the window, top-left origin.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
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
    Push(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f));
    PumpAndFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{kW * 0.25f, kH * 0.25f}));
    Push(Finger(SDL_FINGERUP, 3, 0.25f, 0.75f));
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

TEST_F(SdlInputTest, AWideWindowMapsThePointerIntoItsPortraitColumn) {
    // A 1:2 design in the 120 x 80 window: a column 40 pixels wide at window x 40..80.
    constexpr float kAspect = 0.5f;
    EXPECT_EQ(engine::WindowFit(*window, kAspect), (engine::ScreenFit{40, 0, 40, kH}));
    world.AddSystem<engine::UISystem>(world, input);
    std::vector<std::string> log;
    auto& canvas = world.GetScene().CreateGameObject("HUD");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto box = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax) {
        auto& go = world.GetScene().CreateGameObject(name, &canvas);
        go.AddComponent<engine::RectTransform>()->Set(anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
        go.AddComponent<engine::Image>();
        go.AddComponent<uitest::Probe>(log);
    };
    box("Surface", {0, 0}, {1, 1});
    box("Button", {0, 0.75f}, {0.5f, 1}); // the column's top-left quarter: window x 40..60, y 0..20
    PumpAndFrame(kAspect);
    EXPECT_EQ(input.ScreenWidth(), 40);
    EXPECT_EQ(input.ScreenHeight(), kH);

    Push(Button(SDL_MOUSEBUTTONDOWN, 45, 5));
    PumpAndFrame(kAspect);
    EXPECT_EQ(input.PointerPosition(), (Vec2{5, kH - 5}));
    Push(Button(SDL_MOUSEBUTTONUP, 45, 5));
    PumpAndFrame(kAspect);
    EXPECT_EQ(log, (std::vector<std::string>{"Button.Down", "Button.Up", "Button.Click"}));

    // A press in a bar reaches nothing, not even the full-screen surface.
    log.clear();
    Push(Button(SDL_MOUSEBUTTONDOWN, 10, 40));
    PumpAndFrame(kAspect);
    EXPECT_FALSE(input.PointerPressedThisFrame());
    Push(Button(SDL_MOUSEBUTTONUP, 110, 40));
    PumpAndFrame(kAspect);
    EXPECT_TRUE(log.empty());

    // A press in the column released over a bar still ends, without a click.
    Push(Button(SDL_MOUSEBUTTONDOWN, 60, 40));
    PumpAndFrame(kAspect);
    Push(Button(SDL_MOUSEBUTTONUP, 110, 40));
    PumpAndFrame(kAspect);
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.PointerPosition(), (Vec2{70, 40}));
    EXPECT_EQ(log, (std::vector<std::string>{"Surface.Down", "Surface.Up"}));

    // A finger put down in a bar is never a touch, nor is its lift.
    Push(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.5f));
    PumpAndFrame(kAspect);
    EXPECT_EQ(input.TouchCount(), 0);
    Push(Finger(SDL_FINGERUP, 5, 0.1f, 0.5f));
    PumpAndFrame(kAspect);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlInputTest, ClosingTheWindowStopsThePump) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    EXPECT_FALSE(PumpAndFrame());
}

} // namespace
