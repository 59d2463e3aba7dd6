#include "platform/window/FramePacer.h"

namespace platform {

double FramePacer::WaitBeforeFrame(double now) {
    if (!started_ || now > next_ + period_) {
        started_ = true;
        next_ = now + period_;
        return 0;
    }
    const double start = next_ > now ? next_ : now;
    const double wait = start - now;
    next_ += period_;
    return wait;
}

}  // namespace platform
