#pragma once
// An SDL window with a GL 3.3 core (or GLES 3.0) context and the renderer on it. Works with a real display,
// under Xvfb, and with SDL_VIDEODRIVER=offscreen (EGL on Mesa, no X server).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/gl/GlRenderer.h"

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "bouncetrack";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    int msaaSamples = 4; // falls back to none when the driver refuses
    bool vsync = false;  // the frame loop paces itself
    bool gles = false;   // an OpenGL ES 3.0 context instead (what phones have)
    // A window larger than the display's usable area opens scaled down to fit it, keeping its
    // shape (a tall phone profile on a desktop screen), instead of reaching past the screen edge.
    bool fitToDisplay = true;
    // The window's icon: a PNG file; none when empty or unreadable (the window opens all the same).
    std::string iconPng;
};

class GlWindow {
public:
    // Initialises SDL video, opens the window and makes the context current. On failure returns
    // nullptr with the reason (SDL's own message included) in `error`.
    static std::unique_ptr<GlWindow> Open(const WindowConfig& config, std::string& error);
    // Starts SDL video (and events) as Open does, and says whether there is a display to open a
    // window on: a game checks before it starts counting anything. Once started, video stays
    // started, so Open does not start it again.
    static bool StartVideo(std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Handle() const { return m_window; }
    GlRenderer& Renderer() { return *m_renderer; }
    // The framebuffer size in pixels (larger than the window size on high-density displays).
    void DrawableSize(int& width, int& height) const;
    // Window points per drawable pixel is not 1 on high-density displays; input is scaled by this.
    Vec2 PixelsPerPoint() const;
    // Dots per inch of the window's display, 0 when the display tells none.
    float DisplayDpi() const;
    void Swap();
    // Between a window and the whole screen (the desktop's resolution, so nothing switches modes).
    void ToggleFullscreen();
    bool Fullscreen() const;

    // Where Open spent its time: SDL video, the window and the GL context; then the renderer (GL
    // entry points and its programs compiled and linked).
    double ContextMs() const { return m_contextMs; }
    double RendererMs() const { return m_rendererMs; }

private:
    GlWindow() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<GlRenderer> m_renderer;
    double m_contextMs = 0;
    double m_rendererMs = 0;
};

} // namespace engine
