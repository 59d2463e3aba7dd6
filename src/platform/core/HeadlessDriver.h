#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace platform {

// Runs the engine with no window at a fixed frame time, so a run is the same every time.
class HeadlessDriver {
  public:
    explicit HeadlessDriver(Engine& engine, float framesPerSecond = 60)
        : engine_(engine), frameTime_(1.0f / framesPerSecond) {}

    void RunFrames(long frames);
    // Runs one frame for each of the given real time steps (a recorded run), at most
    // `maxFrames` of them (0: all).
    void RunSteps(const std::vector<float>& steps, long maxFrames = 0);
    // Runs whole frames until at least `seconds` of real run time have passed.
    void RunSeconds(double seconds);
    float FrameTime() const { return frameTime_; }

  private:
    Engine& engine_;
    float frameTime_;
};

}  // namespace platform
