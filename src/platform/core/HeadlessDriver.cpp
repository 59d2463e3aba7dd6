#include "platform/core/HeadlessDriver.h"

#include <cmath>

#include "platform/window/Application.h"

namespace platform {

void HeadlessDriver::RunFrames(long frames) {
    for (long i = 0; i < frames && !Application::QuitRequested(); ++i) engine_.RunFrame(frameTime_);
}

void HeadlessDriver::RunSteps(const std::vector<float>& steps, long maxFrames) {
    long run = 0;
    for (float step : steps) {
        if ((maxFrames > 0 && run++ >= maxFrames) || Application::QuitRequested()) return;
        engine_.RunFrame(step);
    }
}

void HeadlessDriver::RunSeconds(double seconds) {
    // The frame time is a float (1/50 is a hair under 0.02), so allow for its rounding.
    RunFrames(static_cast<long>(std::ceil(seconds / frameTime_ - 1e-3)));
}

}  // namespace platform
