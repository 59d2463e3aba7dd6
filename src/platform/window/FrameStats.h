#pragma once

#include <array>
#include <cstddef>

namespace platform {

class DebugOverlay;

// The numbers a player or a developer asks for when the game stutters: frames per second and
// frame time over the last second or so, live particles and physics bodies. Frame times in
// seconds of real time.
class FrameStats {
  public:
    void AddFrame(double seconds);
    // Mean frames per second over the frames kept; 0 before the first.
    double FramesPerSecond() const;
    double MeanFrameSeconds() const;
    double LongestFrameSeconds() const;
    // The lines of the overlay, with the counts of the running engine's modules.
    void Describe(DebugOverlay& overlay) const;

    static constexpr std::size_t kFramesKept = 60;

  private:
    std::array<double, kFramesKept> frames_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
};

}  // namespace platform
