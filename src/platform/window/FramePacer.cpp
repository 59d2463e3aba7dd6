/*
 * Works out each frame's turn from the one before; WaitBeforeShowing must precede Shown, which
 * judges the frame by the stored ready time.
 */
#include "platform/window/FramePacer.h"

#include <algorithm>

namespace platform {

double FramePacer::WaitBeforeShowing(double now) {
    ready_ = now;
    return driverPaces_ ? 0 : std::max(0.0, turn_ - now);
}

void FramePacer::Shown(double now) {
    if (driverPaces_) {
        free_ = now <= ready_ + kLateMargin ? free_ + 1 : 0;
        if (free_ >= kFreeFrames) driverPaces_ = false;
        turn_ = now + period_;
        return;
    }
    // With a 16 ms period and a turn at 100 ms, showing at 100.5 sets the next turn to 116,
    // showing at 105 to 120.
    turn_ = now > turn_ + kLateMargin ? now + period_ - kLateMargin : turn_ + period_;
}

}  // namespace platform
