#pragma once
// One finger on the screen as the game sees it in a frame. Positions are screen pixels with the
// origin at the bottom-left corner and y up, like the pointer.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
    // Made up by the desktop pinch emulation (wheel + modifier); the UI never takes presses from it.
    bool synthetic = false;
};

} // namespace engine
