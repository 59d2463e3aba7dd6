#pragma once

#include "platform/core/Math.h"

namespace platform {

// Where a finger is in its touch: down this frame, moved since the last frame, held still,
// lifted this frame, or taken away by the system (the game lost the screen).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the last frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace platform
