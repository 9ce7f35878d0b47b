/*
 * Opens a window with an OpenGL context through SDL and builds the renderer on it, timing both
 * stages. Open starts video through StartVideo, tries for a context with multisampling and then
 * without, and makes it current before the renderer is created with GlProc to look up GL
 * functions. The GlWindow object exists as soon as video has started, so its destructor also
 * cleans up when a later step fails. Teardown runs in reverse: renderer, context, window, then the
 * SDL subsystems.
 */
#include "engine/platform/sdl/GlWindow.h"

#include "engine/platform/sdl/SdlApi.h"

#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/render/gl/DriverAllocations.h"

namespace engine {
using namespace sdl_api;

namespace {

// With no display SDL falls back to a driver that draws nowhere, and a windowed game would run
// unseen and never end. Only a caller that names such a driver (SDL_VIDEODRIVER=offscreen for
// screenshots and tests) gets it.
const char* UnaskedDisplaylessDriver() {
    // Needs SDL video to be started already: before that SDL reports no current driver, and the
    // null result would read as no objection.
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current || (std::strcmp(current, "offscreen") != 0 && std::strcmp(current, "dummy") != 0))
        return nullptr;
    // The hint may be a comma-separated list, so a substring is enough: `x11,offscreen` counts as
    // asking for `offscreen`.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && std::strstr(asked, current))
        return nullptr;
    return "no display to open a window on (set DISPLAY, or SDL_VIDEODRIVER=offscreen to render "
           "without one)";
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Scales a window size down, keeping its shape, until it fits the usable area of the first display
// (the desktop less its panels); a size that fits is left alone.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (width <= 0 || height <= 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 ||
        usable.h <= 0)
        return;
    // A little short of the whole area, so the window's own frame fits too.
    const double scale = std::min(0.95 * usable.w / width, 0.95 * usable.h / height);
    // On a usable area of 1366x728 a 540x960 window gets the smaller of 2.40 and 0.72 and opens at
    // 389x691. A scale of 1 or more leaves the size as it is, so a small window is never enlarged.
    if (scale >= 1.0)
        return;
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

void SetIcon(SDL_Window* window, const std::string& png) {
    if (png.empty())
        return;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    if (!pixels)
        return;
    // stb_image was told to deliver 4 channels, hence 32 bits and a pitch of w * 4 whatever the
    // PNG holds. The surface borrows that memory without copying it, so the surface is freed first
    // and the pixels last.
    if (SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
}

// GL's entry points come through SDL, itself opened on first use.
void* GlProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

} // namespace

bool GlWindow::StartVideo(std::string& error) {
    if (!Library().Load(error))
        return false;
    // Touches arrive as touches and the mouse as the mouse; neither is mirrored into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    if (const char* why = UnaskedDisplaylessDriver()) {
        error = why;
        // SDL counts subsystem starts, so this one is given back before failing. After a success
        // it stays, and the GlWindow destructor gives one back.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

std::unique_ptr<GlWindow> GlWindow::Open(const WindowConfig& config, std::string& error) {
    const gl::DriverAllocations driver;
    const auto start = std::chrono::steady_clock::now();
    if (!StartVideo(error))
        return nullptr;
    std::unique_ptr<GlWindow> w(new GlWindow());
    int width = config.width, height = config.height;
    // A hidden window keeps the exact size asked for, whatever display is attached.
    if (config.fitToDisplay && !config.hidden)
        FitToDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    // The first pass asks for the configured samples, the second for none. GL attributes must be
    // set before SDL_CreateWindow, so a refused context means destroying the window and making a
    // new one. With msaaSamples at 4 the passes use 4 and 0; at 0 the first failure already
    // returns.
    for (int samples : {config.msaaSamples, 0}) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            config.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        w->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height, flags);
        if (w->m_window) {
            w->m_context = SDL_GL_CreateContext(w->m_window);
            if (w->m_context)
                break;
            error = std::string(config.gles ? "cannot create an OpenGL ES 3.0 context: "
                                            : "cannot create an OpenGL 3.3 core context: ") +
                    SDL_GetError();
            SDL_DestroyWindow(w->m_window);
            w->m_window = nullptr;
        } else {
            error = std::string("cannot open a window: ") + SDL_GetError();
        }
        if (samples == 0)
            return nullptr;
    }
    SetIcon(w->m_window, config.iconPng);
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    w->m_contextMs = MsSince(start);
    const auto rendererStart = std::chrono::steady_clock::now();
    w->m_renderer = GlRenderer::Create(GlProc, error);
    if (!w->m_renderer)
        return nullptr;
    w->m_rendererMs = MsSince(rendererStart);
    // A failed multisampled pass leaves its message here even when the second pass works, so
    // success wipes it.
    error.clear();
    return w;
}

GlWindow::~GlWindow() {
    const gl::DriverAllocations driver;
    m_renderer.reset(); // its GL objects go while the context is still there
    // Either handle is still null when Open gave up before making it.
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(m_window, &width, &height);
}

Vec2 GlWindow::PixelsPerPoint() const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(m_window, &pw, &ph);
    SDL_GetWindowSize(m_window, &ww, &wh);
    // Drawable pixels over window points on each axis: 1080 pixels across 540 points gives 2. A
    // window size of zero yields 1 instead of a division by zero.
    return {ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f,
            wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f};
}

float GlWindow::DisplayDpi() const {
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0)
        return 0;
    return ddpi;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(m_window);
}

bool GlWindow::Fullscreen() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GlWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(m_window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace engine
