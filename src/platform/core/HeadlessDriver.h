#pragma once

#include "platform/core/Engine.h"

namespace platform {

// Runs the engine with no window at a fixed frame time, so a run is the same every time.
class HeadlessDriver {
  public:
    explicit HeadlessDriver(Engine& engine, float framesPerSecond = 60)
        : engine_(engine), frameTime_(1.0f / framesPerSecond) {}

    void RunFrames(long frames);
    // Runs whole frames until at least `seconds` of real run time have passed.
    void RunSeconds(double seconds);
    float FrameTime() const { return frameTime_; }

  private:
    Engine& engine_;
    float frameTime_;
};

}  // namespace platform
