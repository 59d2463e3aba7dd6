#pragma once

#include <array>
#include <vector>

#include "platform/render/WorldShape.h"

namespace platform {

// Keeps the picture from flashing for players who ask for it: no part of the screen as large as
// a quarter of it may brighten by a tenth of full light more than three times a second. Light
// points are the only thing that lights the dark world, so the limiter holds back their
// brightness: the light of each quarter-sized window of the screen may rise by at most
// `kRisePerSecond` of full light a second of real time (so every rise of a tenth takes at
// least a third of a second), while light that fades fades as it would. Strong claps and
// bursts still light the walls, only more gently. Off unless switched on.
class FlashLimiter {
  public:
    static constexpr float kRisePerSecond = 0.3f;
    // Windows half the screen wide and half as tall, at every quarter step: any part of the
    // screen a quarter of it in size overlaps one of them by more than half.
    static constexpr int kSteps = 3;
    using Levels = std::array<float, kSteps * kSteps>;

    static void SetEnabled(bool on);
    static bool Enabled();

    // Dims `lights` (world positions seen through the main camera, or through a screen of
    // `screenWidth` x `screenHeight` world units centred at `centre`) so that no window's light
    // rises faster than allowed since the previous call `seconds` ago.
    static void Limit(std::vector<LightPoint>& lights, float seconds);

    // How lit each window is, 0 (dark) to 1 (all of it under full light), for lights in a view
    // of the given size and centre in world units.
    static Levels WindowLevels(const std::vector<LightPoint>& lights, Vector2 centre,
                               Vector2 viewSize);
};

}  // namespace platform
