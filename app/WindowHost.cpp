#include "app/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "engine/camera/Camera.h"
#include "engine/device/Screen.h"
#include "engine/device/ScreenFit.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/View.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasQuads.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

double Ms(SteadyClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct StatsTotals {
    long long frames = 0;
    long long drawCalls = 0, maxDrawCalls = 0;
    long long triangles = 0, maxTriangles = 0;
    double frameMs = 0, maxFrameMs = 0;

    void Add(const engine::FrameStats& s) {
        ++frames;
        drawCalls += s.drawCalls;
        maxDrawCalls = std::max<long long>(maxDrawCalls, s.drawCalls);
        triangles += s.triangles;
        maxTriangles = std::max(maxTriangles, s.triangles);
        frameMs += s.frameMs;
        maxFrameMs = std::max(maxFrameMs, s.frameMs);
    }
    void PrintHeadless() const {
        const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
        std::printf("stats: %lld frames, headless (nothing drawn); frame time mean %.3f ms, max %.3f ms\n",
                    frames, frameMs / n, maxFrameMs);
    }
    void Print(const engine::FrameStats& last) const {
        const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
        std::printf(
            "stats: %lld frames; draw calls last %d, mean %.1f, max %lld; triangles last %lld, mean %.0f, "
            "max %lld; frame time mean %.2f ms, max %.2f ms\n",
            frames, last.drawCalls, static_cast<double>(drawCalls) / n, maxDrawCalls, last.triangles,
            static_cast<double>(triangles) / n, maxTriangles, frameMs / n, maxFrameMs);
    }
};

// The main camera turns pointer pixels into rays and the HUD places things by the screen size:
// both must know the screen the pointer is on (the column of the window, or of the headless
// screen of the options), not a size of their own.
void FitToScreen(engine::World& world, const engine::InputSystem* input) {
    if (!input || input->ScreenWidth() <= 0 || input->ScreenHeight() <= 0)
        return;
    engine::Screen::Size(input->ScreenWidth(), input->ScreenHeight());
    if (engine::Camera* camera = engine::Camera::Main(world))
        camera->ScreenSize(input->ScreenWidth(), input->ScreenHeight());
}

} // namespace

engine::ScreenFit FitOf(int width, int height) {
    return engine::ScreenFit::Of(width, height, kDesignAspect);
}

bool UsesVirtualClock(const Options& options) {
    return options.headless || !options.screenshot.empty();
}

engine::View CurrentView(engine::World& world) {
    if (const engine::Camera* cam = engine::Camera::Main(world))
        return engine::MakeView(cam->transform(), cam->Orthographic(),
                                cam->Orthographic() ? cam->OrthographicSize() : cam->FieldOfView(),
                                cam->NearClipPlane(), cam->FarClipPlane());
    if (const engine::GameObject* cam = world.GetScene().Find("Main Camera"))
        return engine::MakeView(cam->transform(), false, 60, 0.3f, 1000);
    return {};
}

int RunHeadless(const Options& options, engine::World& world, const std::function<bool()>& done) {
    StatsTotals totals;
    engine::FrameStats last;
    const auto* input = world.GetSystem<engine::InputSystem>();
    while (!done()) {
        const auto start = SteadyClock::now();
        FitToScreen(world, input);
        world.Frame();
        last.frameMs = Ms(SteadyClock::now() - start);
        totals.Add(last);
    }
    if (options.stats)
        totals.PrintHeadless();
    return 0;
}

int RunWindowed(const Options& options, engine::World& world, const std::function<bool()>& done) {
    const bool screenshot = !options.screenshot.empty();
    std::string error;
    if (!engine::FontAtlas::Default().LoadFromContent(options.contentDir, error)) {
        std::cerr << "bouncetrack: " << error << "\n";
        return 1;
    }
    engine::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.hidden = screenshot;
    auto window = engine::GlWindow::Open(config, error);
    if (!window) {
        std::cerr << "bouncetrack: " << error << "\n(run with --headless to play without a window)\n";
        return 1;
    }
    engine::GlRenderer& renderer = window->Renderer();
    renderer.AddLayer(std::make_unique<engine::CanvasQuads>());
    renderer.ContentDir(options.contentDir);
    if (screenshot)
        renderer.UseOffscreenTarget(options.width, options.height);
    auto* input = world.GetSystem<engine::InputSystem>();

    StatsTotals totals;
    engine::FrameStats last;
    const auto period =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / options.fps));
    auto next = SteadyClock::now();
    auto previousStart = next;
    while (!done()) {
        const auto start = SteadyClock::now();
        if (input) {
            if (!engine::PumpSdlEvents(*window, *input, kDesignAspect))
                break;
            if (screenshot) {
                const engine::ScreenFit fit = FitOf(options.width, options.height);
                input->PushScreenSize(fit.width, fit.height);
            }
        }
        FitToScreen(world, input);
        world.Frame();
        int w = options.width, h = options.height;
        if (!screenshot)
            window->DrawableSize(w, h);
        renderer.Render(world.GetScene(), CurrentView(world), w, h, FitOf(w, h));
        last = renderer.Stats();
        last.frameMs = Ms(SteadyClock::now() - start);
        last.intervalMs = Ms(start - previousStart);
        previousStart = start;
        totals.Add(last);
        if (screenshot)
            continue;
        window->Swap();
        // The loop holds the frame rate itself; vsync is off. After a long stall it starts afresh
        // rather than rushing frames to catch up.
        next += period;
        const auto now = SteadyClock::now();
        if (next < now - period)
            next = now;
        std::this_thread::sleep_until(next);
    }

    if (screenshot) {
        std::vector<std::uint8_t> pixels;
        renderer.ReadPixels(options.width, options.height, pixels);
        if (!engine::WritePng(options.screenshot, options.width, options.height, pixels, error)) {
            std::cerr << "bouncetrack: screenshot: " << error << "\n";
            return 1;
        }
    }
    if (options.stats)
        totals.Print(last);
    return 0;
}

} // namespace app
