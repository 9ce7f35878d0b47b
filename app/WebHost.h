#pragma once
// The browser's window host: the canvas (through SDL2's emscripten back end), WebGL2 rendering,
// touch and mouse input, frames from the browser's own loop (requestAnimationFrame), and the save
// copied to the browser's storage (IndexedDB) after each commit.
#include <functional>

#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

// Starts the frame loop and returns to the browser at once, never to the caller: the caller's
// stack stays as it is. Once `done` says so, `finish` runs (reports, exit code) and the loop stops.
// Returns only on failure to start (no WebGL2), with the exit code.
int RunInBrowser(const Options& options, engine::World& world, const std::function<bool()>& done,
                 const std::function<int()>& finish);

} // namespace app
