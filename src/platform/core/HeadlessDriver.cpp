#include "platform/core/HeadlessDriver.h"

#include <cmath>

namespace platform {

void HeadlessDriver::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i) engine_.RunFrame(frameTime_);
}

void HeadlessDriver::RunSeconds(double seconds) {
    RunFrames(static_cast<long>(std::ceil(seconds / frameTime_ - 1e-6)));
}

}  // namespace platform
