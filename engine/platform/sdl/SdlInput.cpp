#include "engine/platform/sdl/SdlInput.h"

#include "engine/platform/sdl/SdlApi.h"

namespace engine {
using namespace sdl_api;

ScreenFit WindowFit(const GlWindow& window, float designAspect) {
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    return ScreenFit::Of(width, height, designAspect);
}

bool PumpSdlEvents(GlWindow& window, InputSystem& input, float designAspect) {
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    const ScreenFit fit = ScreenFit::Of(width, height, designAspect);
    const Vec2 scale = window.PixelsPerPoint();
    // Window points (top-left origin) to window pixels (bottom-left origin).
    auto toWindow = [&](float x, float y) {
        return Vec2{x * scale.x, static_cast<float>(height) - y * scale.y};
    };
    auto toScreen = [&](float x, float y) { return fit.ToScreen(toWindow(x, y)); };
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.PushPointerMove(
                    toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                const Vec2 p = toWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (!down || fit.Contains(p))
                    input.PushPointerButton(down, fit.ToScreen(p));
            }
            break;
        case SDL_MOUSEWHEEL: {
            const float notches =
                e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            input.PushWheel(notches);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // F11 and Alt+Enter switch between a window and the whole screen, as desktop games do.
            if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                (e.key.keysym.sym == SDLK_F11 ||
                 ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                  (e.key.keysym.mod & KMOD_ALT) != 0))) {
                window.ToggleFullscreen();
                break;
            }
            if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)
                input.PushPinchModifier(e.type == SDL_KEYDOWN);
            if (!e.key.repeat)
                input.PushKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window, top-left origin.
            const Vec2 w{e.tfinger.x * static_cast<float>(width),
                         (1.0f - e.tfinger.y) * static_cast<float>(height)};
            const Vec2 p = fit.ToScreen(w);
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
            // A finger put down in a bar never reaches the input, which then ignores its moves
            // and its lift as those of an unknown finger.
            if (e.type == SDL_FINGERDOWN) {
                if (fit.Contains(w))
                    input.PushTouchDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input.PushTouchMove(id, p);
            } else {
                input.PushTouchUp(id, p);
            }
            break;
        }
        default:
            break;
        }
    }
    // Resizes are read from the drawable itself, which also covers density changes.
    const ScreenFit after = WindowFit(window, designAspect);
    input.PushScreenSize(after.width, after.height);
    input.SetReportedDpi(window.DisplayDpi());
    return running;
}

} // namespace engine
