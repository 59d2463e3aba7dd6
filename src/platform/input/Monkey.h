#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

// Random but reproducible input for soak runs: the same seed and length give the same events.
// Over `seconds` of real run time it holds and releases keys (steering, walking speed, clap,
// pause and back), taps, holds and drags fingers and the mouse on a `width` by `height` pixel
// screen, swings the gamepad stick, tilts the phone, and now and then takes the game's focus
// away and gives it back. The events are in time order, as a script's are.
class Monkey {
  public:
    static std::vector<InputEvent> Events(std::uint32_t seed, double seconds, float width,
                                          float height);
};

}  // namespace platform
