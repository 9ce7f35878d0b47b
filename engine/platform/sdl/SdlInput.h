#pragma once
// Turns SDL's events into the input system's: the mouse as the pointer (left button), fingers as
// touches, the wheel with Ctrl held as a pinch, keys by SDL's key name ("F1", "Left Shift"), window
// resizes as screen-size changes. Window coordinates (top-left origin, points) become screen pixels
// with the origin at the bottom-left.
//
// With a design aspect the screen is the window's portrait column (ScreenFit): positions are
// column pixels and the screen size is the column's. A press or a finger that lands in a bar
// beside the column is dropped; moves and releases always pass, so a drag that strays into a bar
// still ends.
#include "engine/device/ScreenFit.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/GlWindow.h"

namespace engine {

// Drains SDL's queue into `input`; returns false once the user asked to quit. A design aspect of 0
// uses the whole window.
bool PumpSdlEvents(GlWindow& window, InputSystem& input, float designAspect = 0);

// The column of the window's drawable for that design aspect.
ScreenFit WindowFit(const GlWindow& window, float designAspect);

} // namespace engine
