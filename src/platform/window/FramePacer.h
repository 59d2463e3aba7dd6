#pragma once

namespace platform {

// Keeps a window's frames to the display's rate when nothing else does (no vertical sync):
// frames begin on a fixed schedule of one period apart, so they come exactly as often as the
// display shows them. Waiting whole milliseconds from the last frame instead runs a little
// fast, and the display then shows one frame twice about once a second. A frame that starts
// more than a period late starts the schedule afresh, without a burst to catch up. Times in
// seconds on any steady clock.
class FramePacer {
  public:
    explicit FramePacer(double period) : period_(period) {}

    // How long to wait at `now`, before the next frame begins, to keep to the schedule.
    double WaitBeforeFrame(double now);

  private:
    double period_;
    bool started_ = false;
    double next_ = 0;
};

}  // namespace platform
