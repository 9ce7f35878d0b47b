/*
 * Hands the address to SDL_OpenURL and maps its zero-for-success result to true, logging SDL's
 * error otherwise.
 */
#include "engine/platform/sdl/UrlOpenerSdl.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool UrlOpenerSdl::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    log::Warn("UrlOpenerSdl: SDL_OpenURL failed: {}", SDL_GetError());
    return false;
}

} // namespace engine
