#include "app/WebHost.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/SessionReport.h"
#include "app/WindowHost.h"
#include "engine/camera/Camera.h"
#include "engine/core/FileWrites.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderStats.h"
#include "engine/render/View.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasQuads.h"
#include "engine/ui/RectTransform.h"
#include "game/track/Platform.h"

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct BrowserHost {
    const Options* options = nullptr;
    engine::World* world = nullptr;
    std::function<bool()> done;
    std::function<int()> finish;
    std::unique_ptr<engine::GlWindow> window;
    engine::InputSystem* input = nullptr;
    bool finished = false;
    long long frames = 0;
    // Frame times (update and draw, not the wait for the browser) since the page asked last.
    double frameMsSum = 0, frameMsMax = 0;
    long long frameMsCount = 0;
    long long savedWrites = -1;
    std::uint64_t copiedFiles = 0;
    int filesAgainIn = 0; // frames until the outbox's latest change is copied once more
};

BrowserHost* g_host = nullptr;

// CSS env(safe-area-inset-*) in canvas pixels, measured by the page (web/pre.js): top, right,
// bottom, left as CSS has them.
void ReadSafeArea() {
    const double dpr = emscripten_get_device_pixel_ratio();
    const double top = EM_ASM_DOUBLE({ return Module.btSafeArea ? Module.btSafeArea(0) : 0; });
    const double right = EM_ASM_DOUBLE({ return Module.btSafeArea ? Module.btSafeArea(1) : 0; });
    const double bottom = EM_ASM_DOUBLE({ return Module.btSafeArea ? Module.btSafeArea(2) : 0; });
    const double left = EM_ASM_DOUBLE({ return Module.btSafeArea ? Module.btSafeArea(3) : 0; });
    // The engine's insets: left, bottom, right, top in screen pixels.
    engine::Screen::SafeAreaInsets(
        engine::Vec4{static_cast<float>(left * dpr), static_cast<float>(bottom * dpr),
                     static_cast<float>(right * dpr), static_cast<float>(top * dpr)});
}

// The save lives in memory (MEMFS) under IDBFS: once a commit has been made it is copied to the
// browser's storage. The page runs one copy at a time and tells which write count it has stored.
// The analytics outbox commits on its own thread (the hook counts a commit as it is made, just
// before it lands), so a change there is copied at once and again a few frames later.
void SyncSave(BrowserHost& h) {
    const long long writes = engine::Prefs::Store().WriteCount();
    const std::uint64_t files = engine::FileCommits();
    bool copy = writes != h.savedWrites;
    if (files != h.copiedFiles) {
        h.copiedFiles = files;
        h.filesAgainIn = 10;
        copy = true;
    } else if (h.filesAgainIn > 0 && --h.filesAgainIn == 0) {
        copy = true;
    }
    if (!copy)
        return;
    h.savedWrites = writes;
    EM_ASM({ Module.btSyncSave($0); }, static_cast<double>(writes));
}

void Frame() {
    BrowserHost& h = *g_host;
    if (h.finished)
        return;
    if (h.done()) {
        h.finished = true;
        emscripten_cancel_main_loop();
        const int code = h.finish();
        SyncSave(h);
        EM_ASM({ Module.btFinished&& Module.btFinished($0); }, code);
        return;
    }
    const auto start = SteadyClock::now();
    // The page cannot be quit from inside; SDL's quit (the tab closing) needs nothing here.
    engine::PumpSdlEvents(*h.window, *h.input, kDesignAspect);
    if (h.frames % 30 == 0)
        ReadSafeArea();
    FitToScreen(*h.world, h.input);
    h.world->Frame();
    int w = 0, hgt = 0;
    h.window->DrawableSize(w, hgt);
    engine::GlRenderer& renderer = h.window->Renderer();
    renderer.Render(h.world->GetScene(), CurrentView(*h.world), w, hgt, FitOf(w, hgt));
    engine::FrameStats last = renderer.Stats();
    last.frameMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    if (auto* stats = h.world->GetSystem<engine::RenderStats>())
        stats->Last(last);
    h.frameMsSum += last.frameMs;
    h.frameMsMax = std::max(h.frameMsMax, last.frameMs);
    ++h.frameMsCount;
    SyncSave(h);
    if (h.frames++ == 0)
        EM_ASM({ Module.btFirstFrame&& Module.btFirstFrame(); });
}

} // namespace

int RunInBrowser(const Options& options, engine::World& world, const std::function<bool()>& done,
                 const std::function<int()>& finish) {
    static BrowserHost host;
    host.options = &options;
    host.world = &world;
    host.done = done;
    host.finish = finish;
    std::string error;
    if (!engine::FontAtlas::Default().LoadFromContent(options.contentDir, error)) {
        std::fprintf(stderr, "bouncetrack: %s\n", error.c_str());
        return 1;
    }
    engine::WindowConfig config;
    config.gles = true; // WebGL2 is OpenGL ES 3.0: the renderer's GLSL ES 3.00 programs
    config.width = options.width;
    config.height = options.height;
    host.window = engine::GlWindow::Open(config, error);
    if (!host.window) {
        std::fprintf(stderr, "bouncetrack: %s (this browser has no WebGL2)\n", error.c_str());
        return 1;
    }
    engine::GlRenderer& renderer = host.window->Renderer();
    renderer.AddLayer(std::make_unique<engine::CanvasQuads>());
    renderer.ContentDir(options.contentDir);
    engine::RenderStats::Of(world).Device(renderer.Describe());
    host.input = world.GetSystem<engine::InputSystem>();
    g_host = &host;
    // The browser calls Frame once per display refresh; the game's own frame rate setting
    // (Application.targetFrameRate) is not applied over it. The stack below stays alive.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}

} // namespace app

#ifdef BT_DEVELOPMENT
namespace {

// A point of the column (screen pixels, origin bottom-left) in the canvas' CSS pixels, origin
// top-left: where a pointer has to go to touch it.
std::string CanvasPoint(engine::Vec2 screen) {
    app::BrowserHost& h = *app::g_host;
    int w = 0, hgt = 0;
    h.window->DrawableSize(w, hgt);
    const engine::ScreenFit fit = app::FitOf(w, hgt);
    const double dpr = emscripten_get_device_pixel_ratio();
    const double x = (fit.x + screen.x) / dpr;
    const double y = (hgt - (fit.y + screen.y)) / dpr;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", x, y);
    return text;
}

} // namespace

// Development builds: what the browser test reads from the page. "report" (the session report,
// the frames run and their mean and worst time since the last report), "button NAME" (the centre
// of that button), "platform ID" (that platform's centre on screen): CSS pixels of the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bt_web_probe(const char* what) {
    static std::string answer;
    answer.clear();
    if (!app::g_host || !what)
        return "";
    app::BrowserHost& h = *app::g_host;
    const std::string query(what);
    if (query == "report") {
        char line[160];
        const double n = h.frameMsCount > 0 ? static_cast<double>(h.frameMsCount) : 1.0;
        std::snprintf(line, sizeof line, "frames %lld\nframe ms mean %.3f max %.3f\nwrites %lld\n", h.frames,
                      h.frameMsSum / n, h.frameMsMax, engine::Prefs::Store().WriteCount());
        h.frameMsSum = h.frameMsMax = 0;
        h.frameMsCount = 0;
        answer = line + app::SessionReport(*h.world);
    } else if (query.starts_with("button ")) {
        std::vector<engine::Button*> buttons;
        h.world->GetScene().FindObjectsOfType(buttons, false);
        for (const engine::Button* button : buttons)
            if (button->gameObject().Name() == query.substr(7))
                if (const auto* rect = button->gameObject().GetComponent<engine::RectTransform>()) {
                    engine::Vec3 corners[4];
                    rect->GetWorldCorners(corners);
                    answer =
                        CanvasPoint({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
                }
    } else if (query.starts_with("platform ")) {
        std::vector<CorvaneSDKSlim::Platform*> platforms;
        h.world->GetScene().FindObjectsOfType(platforms, false);
        const engine::Camera* camera = engine::Camera::Main(*h.world);
        for (const CorvaneSDKSlim::Platform* platform : platforms)
            if (camera && platform->ID() == query.substr(9)) {
                const engine::Vec3 p = camera->WorldToScreenPoint(platform->transform().Position());
                answer = CanvasPoint({p.x, p.y});
            }
    }
    return answer.c_str();
}
#endif
