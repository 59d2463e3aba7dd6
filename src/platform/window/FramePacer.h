#pragma once

namespace platform {

// Shows a window's frames on a fixed schedule of one display period apart when nothing else
// does (no vertical sync). A frame is drawn as soon as the one before is shown and then waits
// for its turn, so what the player sees comes exactly one period apart however much a frame's
// drawing costs, as long as it fits in a period. Pacing the start of frames instead lets every
// change in a frame's cost show as a frame shown late and the next early.
//
// A frame shown more than kLateMargin after its turn took longer than a period: the schedule
// begins afresh from when it was shown, without a burst to catch up. Until kFreeFrames frames
// in a row are shown as soon as they are ready, the driver is taken to keep to the display
// itself (vertical sync) and the pacer does not wait: its own clock would drift against the
// display's and now and then make a frame miss its refresh. Times in seconds on any steady
// clock.
class FramePacer {
  public:
    explicit FramePacer(double period) : period_(period) {}

    // How long to wait at `now`, the frame drawn, before showing it.
    double WaitBeforeShowing(double now);
    // The frame was shown; `now` is when showing it returned.
    void Shown(double now);
    // Whether showing a frame waits for the display, so that the pacer leaves the pace to it.
    bool DriverPaces() const { return driverPaces_; }

    static constexpr double kLateMargin = 0.001;
    static constexpr int kFreeFrames = 3;

  private:
    double period_;
    double turn_ = 0;
    double ready_ = 0;
    int free_ = 0;
    bool driverPaces_ = true;
};

}  // namespace platform
