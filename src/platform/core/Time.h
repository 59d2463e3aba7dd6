#pragma once

#include <cstdint>

namespace platform {

// The game's clocks. Game time is scaled by the global time scale and stands still at 0;
// real time is the unscaled run time. All values in seconds.
class Time {
  public:
    // Seconds of game time since the game started (inside a physics step: the step's time).
    static double GameTime();
    // The scaled duration of the current frame; inside a physics step, the step's duration.
    static float DeltaTime();
    // The unscaled duration of the current frame.
    static float UnscaledDeltaTime();
    // The real time the frame was given, before the clamp (what a recording keeps).
    static float FrameSeconds();
    static double RealTime();
    static float TimeScale();
    // Negative values are taken as 0. Outlives scene loads.
    static void SetTimeScale(float scale);
    // Game time per physics step.
    static constexpr float kFixedDeltaTime = 0.02f;
    // A frame longer than this counts as this long, so a stall cannot start a spiral of steps.
    static constexpr float kMaximumDeltaTime = 0.25f;
    static std::int64_t FrameCount();
    static bool InPhysicsStep();

    // Engine side: advance the clocks by one frame of `realSeconds`.
    static void BeginFrame(float realSeconds);
    static void BeginPhysicsStep(double stepTime);
    static void EndPhysicsStep();
};

}  // namespace platform
