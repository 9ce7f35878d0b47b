/*
 * Defines the two library objects as function-local statics, each built on first call from a file
 * name and its function list.
 */
#include "engine/platform/sdl/SdlApi.h"

#ifndef __EMSCRIPTEN__
namespace engine::sdl_api {

LazyLibrary& Library() {
    static LazyLibrary library("SDL", {"libSDL2-2.0.so.0"}, {BT_SDL_FUNCTIONS(BT_LAZY_NAME)});
    return library;
}

LazyLibrary& MixerLibrary() {
    static LazyLibrary library("SDL_mixer", {"libSDL2_mixer-2.0.so.0"}, {BT_MIXER_FUNCTIONS(BT_LAZY_NAME)});
    return library;
}

} // namespace engine::sdl_api
#endif
