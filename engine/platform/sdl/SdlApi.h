/*
 * Gives the adapters one set of SDL names that works both where the libraries are opened at run
 * time and in the browser, where SDL is linked in. Two macro lists name the functions, and each is
 * expanded with a different macro per use: as names for the library objects, and as symbols or
 * using-declarations in engine::sdl_api. Code in namespace engine that says `using namespace
 * sdl_api` finds these names before SDL's global ones, so its calls look the same in both builds.
 * Callers run Load on the library and check the result before their first SDL call.
 */
#pragma once
// SDL2 and SDL2_mixer, opened on first use (engine/core/LazyLibrary.h): the window, input, sound
// and rumble adapters call these names as they would call SDL's own functions. SDL itself opens
// with the window or the first device that needs it, the mixer with the sound.
#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_mixer.h>
#endif

#include "engine/core/LazyLibrary.h"

#define BT_SDL_FUNCTIONS(X)                                                                                  \
    X(SDL_AddEventWatch)                                                                                     \
    X(SDL_CreateRGBSurfaceWithFormatFrom)                                                                    \
    X(SDL_CreateWindow)                                                                                      \
    X(SDL_DelEventWatch)                                                                                     \
    X(SDL_DestroyWindow)                                                                                     \
    X(SDL_FreeSurface)                                                                                       \
    X(SDL_GL_CreateContext)                                                                                  \
    X(SDL_GL_DeleteContext)                                                                                  \
    X(SDL_GL_GetDrawableSize)                                                                                \
    X(SDL_GL_GetProcAddress)                                                                                 \
    X(SDL_GL_MakeCurrent)                                                                                    \
    X(SDL_GL_ResetAttributes)                                                                                \
    X(SDL_GL_SetAttribute)                                                                                   \
    X(SDL_GL_SetSwapInterval)                                                                                \
    X(SDL_GL_SwapWindow)                                                                                     \
    X(SDL_GameControllerClose)                                                                               \
    X(SDL_GameControllerHasRumble)                                                                           \
    X(SDL_GameControllerName)                                                                                \
    X(SDL_GameControllerOpen)                                                                                \
    X(SDL_GameControllerRumble)                                                                              \
    X(SDL_GetCurrentAudioDriver)                                                                             \
    X(SDL_GetCurrentVideoDriver)                                                                             \
    X(SDL_GetDisplayDPI)                                                                                     \
    X(SDL_GetDisplayUsableBounds)                                                                            \
    X(SDL_GetError)                                                                                          \
    X(SDL_GetHint)                                                                                           \
    X(SDL_GetKeyName)                                                                                        \
    X(SDL_GetWindowDisplayIndex)                                                                             \
    X(SDL_GetWindowFlags)                                                                                    \
    X(SDL_GetWindowSize)                                                                                     \
    X(SDL_HapticClose)                                                                                       \
    X(SDL_HapticName)                                                                                        \
    X(SDL_HapticOpen)                                                                                        \
    X(SDL_HapticRumbleInit)                                                                                  \
    X(SDL_HapticRumblePlay)                                                                                  \
    X(SDL_HapticRumbleSupported)                                                                             \
    X(SDL_InitSubSystem)                                                                                     \
    X(SDL_IsGameController)                                                                                  \
    X(SDL_NumHaptics)                                                                                        \
    X(SDL_NumJoysticks)                                                                                      \
    X(SDL_OpenURL)                                                                                           \
    X(SDL_PollEvent)                                                                                         \
    X(SDL_QuitSubSystem)                                                                                     \
    X(SDL_RWFromConstMem)                                                                                    \
    X(SDL_SetHint)                                                                                           \
    X(SDL_SetWindowFullscreen)                                                                               \
    X(SDL_SetWindowIcon)

// Kept apart from the SDL list because these functions live in a second library with its own Load.
// Mix_GetError needs no entry: SDL_mixer.h defines it as a macro for SDL_GetError, which the SDL
// list has.
#define BT_MIXER_FUNCTIONS(X)                                                                                \
    X(Mix_AllocateChannels)                                                                                  \
    X(Mix_CloseAudio)                                                                                        \
    X(Mix_FreeChunk)                                                                                         \
    X(Mix_HaltChannel)                                                                                       \
    X(Mix_LoadWAV_RW)                                                                                        \
    X(Mix_OpenAudio)                                                                                         \
    X(Mix_PlayChannel)                                                                                       \
    X(Mix_Playing)                                                                                           \
    X(Mix_Volume)

#ifdef __EMSCRIPTEN__
#include <string>

// In the browser SDL is linked into the page (there is nothing to open): the names are SDL's own.
namespace engine::sdl_api {

// Stands in for LazyLibrary in the browser build, with the same Load calls, so the adapters need
// no platform checks around them.
struct LinkedLibrary {
    // Succeeds without touching the error text, so a caller's branch for a missing library is
    // never taken here.
    bool Load(std::string& /*error*/) { return true; }
    bool Load() { return true; }
};
// Being inline, the function shares its one static object among all the source files that include
// this header.
inline LinkedLibrary& Library() {
    static LinkedLibrary linked;
    return linked;
}
// There is no separate mixer object in this build. The mixer list isn't expanded in this branch
// either, and SDL_mixer.h isn't included, so only the Load call is available through it.
inline LinkedLibrary& MixerLibrary() {
    return Library();
}

// Expands SDL_PollEvent, for example, to `using ::SDL_PollEvent;`, which makes the linked function
// itself a name in engine::sdl_api with no wrapper between.
#define BT_SDL_LINKED(name) using ::name;
BT_SDL_FUNCTIONS(BT_SDL_LINKED)
#undef BT_SDL_LINKED

} // namespace engine::sdl_api
#else
namespace engine::sdl_api {

// Functions instead of global objects, so a library object is built when first asked for, whatever
// order static objects in other source files are initialised in.
LazyLibrary& Library();
LazyLibrary& MixerLibrary();

// Ties each name to the accessor of the library that holds it. A function put in the wrong list
// would be looked up in the wrong library.
#define BT_SDL_SYMBOL(name) BT_LAZY_SYMBOL(Library, name)
#define BT_MIXER_SYMBOL(name) BT_LAZY_SYMBOL(MixerLibrary, name)
// Both lists expand inside engine::sdl_api, which keeps the symbols from clashing with the global
// declarations of the same names in SDL's headers. The helper macros are dropped afterwards so
// they don't leak into including files.
BT_SDL_FUNCTIONS(BT_SDL_SYMBOL)
BT_MIXER_FUNCTIONS(BT_MIXER_SYMBOL)
#undef BT_SDL_SYMBOL
#undef BT_MIXER_SYMBOL

} // namespace engine::sdl_api
#endif
