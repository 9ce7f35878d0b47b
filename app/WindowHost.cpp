#include "app/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <thread>

#include "engine/camera/Camera.h"
#include "engine/device/Screen.h"
#include "engine/device/ScreenFit.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderStats.h"
#include "engine/render/View.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasQuads.h"
#include "engine/ui/UISystem.h"
#include "game/config/GameSettings.h"

#include "engine/platform/sdl/SdlApi.h"

namespace app {
using engine::sdl_api::SDL_AddEventWatch;
using engine::sdl_api::SDL_DelEventWatch;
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
        // drawCalls is an int, so max needs its type spelled out to compare it with a long long.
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

// The lens as the main camera draws it: taller than its own size on a screen narrower than its
// minimum aspect, as the camera's screen conversions (pointer rays, HUD positions) count it.
void WidenForNarrowScreens(engine::View& view, engine::World& world) {
    if (const engine::Camera* cam = engine::Camera::Main(world))
        (view.orthographic ? view.orthographicSize : view.fieldOfView) =
            cam->Orthographic() ? cam->VisibleOrthographicSize() : cam->VisibleFieldOfView();
}

// The way to the first frame on screen, and the second frame's draw for comparison: what the
// first draw costs beyond it is the driver building its shader variants.
struct StartupSplit {
    double contentMs = 0, fontMs = 0, contextMs = 0, rendererMs = 0;
    double firstUpdateMs = 0, firstDrawMs = 0, secondDrawMs = -1;
    double shownMs = 0; // from main's start to the first frame swapped
    int frames = 0;

    // Frames after the second are counted but not timed here. In a window drawMs takes in the
    // swap, so shownMs ends when the first frame has been handed over.
    void Frame(double updateMs, double drawMs, SteadyClock::time_point start, SteadyClock::time_point now) {
        if (frames == 0) {
            firstUpdateMs = updateMs;
            firstDrawMs = drawMs;
            shownMs = Ms(now - start);
        } else if (frames == 1) {
            secondDrawMs = drawMs;
        }
        ++frames;
    }
    void Print() const {
        std::printf(
            "startup: content %.1f ms, font atlas %.1f ms (beside the window), window + context %.1f "
            "ms, renderer and its programs %.1f ms, first frame %.1f ms (update %.1f, draw and swap %.1f",
            contentMs, fontMs, contextMs, rendererMs, firstUpdateMs + firstDrawMs, firstUpdateMs,
            firstDrawMs);
        // The initial -1 means that the run ended before a second frame.
        if (secondDrawMs >= 0)
            std::printf("; the second frame's draw %.1f", secondDrawMs);
        std::printf("); first frame on screen %.1f ms after start\n", shownMs);
    }
};

// The window's background state, as a phone reports its app leaving the screen: minimised, hidden
// or without the input focus is paused; shown again with the focus is resumed. SDL hands every
// event to this watcher as it is queued (on the main thread, inside the event pump); the frame
// loop passes the state to the world, which tells the components once per change.
struct PauseWatch {
    bool minimised = false;
    bool focused = true;

    static int OnEvent(void* user, SDL_Event* e) {
        auto& w = *static_cast<PauseWatch*>(user);
        if (e->type == SDL_WINDOWEVENT) {
            switch (e->window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                w.minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                w.minimised = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                w.focused = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                w.focused = true;
                break;
            default:
                break;
            }
        }
        return 0;
    }
    bool Paused() const { return minimised || !focused; }
};

} // namespace

// The main camera turns pointer pixels into rays and the HUD places things by the screen size:
// both must know the screen the pointer is on (the column of the window, or of the headless
// screen of the options), not a size of their own.
void FitToScreen(engine::World& world, const engine::InputSystem* input) {
    if (!input || input->ScreenWidth() <= 0 || input->ScreenHeight() <= 0)
        return;
    engine::Screen::Size(input->ScreenWidth(), input->ScreenHeight());
    if (engine::Camera* camera = engine::Camera::Main(world)) {
        camera->ScreenSize(input->ScreenWidth(), input->ScreenHeight());
        // A window narrower than the design keeps the track's whole width (the tunnel on the
        // right) and shows more above and below instead.
        camera->MinAspect(kDesignAspect);
    }
}

engine::ScreenFit FitOf(int width, int height) {
    return engine::ScreenFit::Of(width, height, kDesignAspect);
}

// A screenshot run is on the virtual clock too, so the picture does not hang on how fast the
// machine draws.
bool UsesVirtualClock(const Options& options) {
    return options.headless || !options.screenshot.empty();
}

engine::View CurrentView(engine::World& world) {
    if (const engine::Camera* cam = engine::Camera::Main(world)) {
        engine::View view =
            engine::MakeView(cam->transform(), cam->Orthographic(),
                             cam->Orthographic() ? cam->OrthographicSize() : cam->FieldOfView(),
                             cam->NearClipPlane(), cam->FarClipPlane());
        const engine::Camera::Backdrop& b = cam->GetBackdrop();
        view.background = b.background;
        view.backdrop = b.enabled;
        view.backdropLow = b.low;
        view.skyLight = b.skyLight;
        WidenForNarrowScreens(view, world);
        return view;
    }
    if (const engine::GameObject* cam = world.GetScene().Find("Main Camera"))
        return engine::MakeView(cam->transform(), false, 60, 0.3f, 1000);
    return {};
}

int RunHeadless(const Options& options, engine::World& world, const std::function<bool()>& done) {
    StatsTotals totals;
    // Nothing is drawn, so only frameMs is ever set and the draw counts stay at their defaults.
    engine::FrameStats last;
    const auto* input = world.GetSystem<engine::InputSystem>();
    // done is asked before the first frame as well, as SimSession::BetweenFrames expects, and may
    // end the run with no frame at all.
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

std::optional<int> CheckDisplay(const Options& options) {
    std::string error;
    if (engine::GlWindow::StartVideo(error))
        return std::nullopt;
    // --screenshot draws off screen with SDL's offscreen driver; it cannot run headless.
    std::cerr << "bouncetrack: " << error << "\n"
              << (options.screenshot.empty()
                      ? "(run with --headless to play without a window)\n"
                      : "(SDL_VIDEODRIVER=offscreen renders a screenshot without one)\n");
    return 1;
}

int RunWindowed(const Options& options, engine::World& world, const std::function<bool()>& done,
                const StartupBefore& before) {
    const bool screenshot = !options.screenshot.empty();
    StartupSplit split;
    split.contentMs = before.contentMs;
    // The font atlas is built on another thread while the driver opens the window and its context
    // (a quarter of a second under a software driver); nothing reads the atlas before the first
    // frame. A font fault is still told first.
    std::string fontError;
    auto font = std::async(std::launch::async, [&] {
        const auto fontStart = SteadyClock::now();
        const bool loaded = engine::FontAtlas::Default().LoadFromContent(options.contentDir, fontError);
        split.fontMs = Ms(SteadyClock::now() - fontStart);
        return loaded;
    });
    engine::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.hidden = screenshot;
    if (const auto* settings = CorvaneSDKSlim::GameSettings::Instance())
        config.title = settings->General.ProductName;
    config.iconPng = (std::filesystem::path(options.contentDir) / "icon.png").string();
    std::string error;
    auto window = engine::GlWindow::Open(config, error);
    if (!font.get()) {
        std::cerr << "bouncetrack: " << fontError << "\n";
        return 1;
    }
    if (!window) {
        std::cerr << "bouncetrack: " << error << "\n";
        return 1;
    }
    split.contextMs = window->ContextMs();
    split.rendererMs = window->RendererMs();
    engine::GlRenderer& renderer = window->Renderer();
    renderer.AddLayer(std::make_unique<engine::CanvasQuads>());
    renderer.ContentDir(options.contentDir);
    if (screenshot)
        renderer.UseOffscreenTarget(options.width, options.height);
    auto* input = world.GetSystem<engine::InputSystem>();
    // The QA report reads the frame's counts and the device from here.
    engine::RenderStats::Of(world).Device(renderer.Describe());

    StatsTotals totals;
    engine::FrameStats last;
    const auto period =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / options.fps));
    auto next = SteadyClock::now();
    auto previousStart = next;
    PauseWatch pause;
    if (!screenshot)
        SDL_AddEventWatch(&PauseWatch::OnEvent, &pause);
    while (!done()) {
        const auto start = SteadyClock::now();
        if (input) {
            if (!engine::PumpSdlEvents(*window, *input, kDesignAspect))
                break;
            world.ApplicationPause(pause.Paused());
            if (screenshot) {
                const engine::ScreenFit fit = FitOf(options.width, options.height);
                input->PushScreenSize(fit.width, fit.height);
            }
        }
        FitToScreen(world, input);
        world.Frame();
        const auto drawStart = SteadyClock::now();
        int w = options.width, h = options.height;
        if (!screenshot)
            window->DrawableSize(w, h);
        engine::View view = CurrentView(world);
        renderer.Render(world.GetScene(), view, w, h, FitOf(w, h));
        last = renderer.Stats();
        if (auto* stats = world.GetSystem<engine::RenderStats>())
            stats->Last(last);
        last.frameMs = Ms(SteadyClock::now() - start);
        last.intervalMs = Ms(start - previousStart);
        previousStart = start;
        totals.Add(last);
        if (!screenshot)
            window->Swap();
        const auto drawn = SteadyClock::now();
        split.Frame(Ms(drawStart - start), Ms(drawn - drawStart), before.start, drawn);
        if (screenshot)
            continue;
        // The loop holds the frame rate itself; vsync is off. After a long stall it starts afresh
        // rather than rushing frames to catch up.
        next += period;
        const auto now = SteadyClock::now();
        if (next < now - period)
            next = now;
        std::this_thread::sleep_until(next);
    }

    if (!screenshot)
        SDL_DelEventWatch(&PauseWatch::OnEvent, &pause);
    if (screenshot) {
        std::vector<std::uint8_t> pixels;
        renderer.ReadPixels(options.width, options.height, pixels);
        if (!engine::WritePng(options.screenshot, options.width, options.height, pixels, error)) {
            std::cerr << "bouncetrack: screenshot: " << error << "\n";
            return 1;
        }
    }
    if (options.stats) {
        totals.Print(last);
        split.Print();
    }
    return 0;
}

} // namespace app
