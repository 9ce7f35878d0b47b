/*
 * Loads the SDL library, then hands the address to SDL_OpenURL; a failure of either step is logged
 * and returned as false.
 */
#include "engine/platform/sdl/UrlOpenerSdl.h"

#include "engine/platform/sdl/SdlApi.h"

#include "engine/core/Log.h"

namespace engine {
using namespace sdl_api;

bool UrlOpenerSdl::Open(const std::string& url) {
    if (std::string missing; !Library().Load(missing)) {
        log::Warn("UrlOpenerSdl: {}", missing);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    log::Warn("UrlOpenerSdl: SDL_OpenURL failed: {}", SDL_GetError());
    return false;
}

} // namespace engine
