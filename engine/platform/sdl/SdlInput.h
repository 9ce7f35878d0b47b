#pragma once
// Turns SDL's events into the input system's: the mouse as the pointer (left button), fingers as
// touches, the wheel with Ctrl held as a pinch, window resizes as screen-size changes. Window
// coordinates (top-left origin, points) become screen pixels with the origin at the bottom-left.
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/GlWindow.h"

namespace engine {

// Drains SDL's queue into `input`; returns false once the user asked to quit.
bool PumpSdlEvents(GlWindow& window, InputSystem& input);

} // namespace engine
