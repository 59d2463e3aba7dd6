/*
 * Keeps recent frame times in a ring and turns them into the overlay's figures. AddFrame
 * overwrites the oldest entry once the ring is full, and the mean and the longest time are
 * computed afresh from the filled part at each call.
 */
#include "platform/window/FrameStats.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DebugOverlay.h"

namespace platform {

void FrameStats::AddFrame(double seconds) {
    frames_[next_] = seconds;
    next_ = (next_ + 1) % kFramesKept;
    count_ = std::min(count_ + 1, kFramesKept);
}

double FrameStats::MeanFrameSeconds() const {
    if (count_ == 0) return 0;
    // Until the ring is full the entries fill it from the front, so the first count_ slots are the
    // valid ones; their order does not matter to a sum.
    return std::accumulate(frames_.begin(), frames_.begin() + count_, 0.0) / count_;
}

double FrameStats::FramesPerSecond() const {
    const double mean = MeanFrameSeconds();
    // This is the inverse of the mean time, not a mean of rates: frames of 10 and 30 ms average 20
    // ms, hence 50.
    return mean > 0 ? 1 / mean : 0;
}

double FrameStats::LongestFrameSeconds() const {
    return count_ == 0 ? 0 : *std::max_element(frames_.begin(), frames_.begin() + count_);
}

void FrameStats::Describe(DebugOverlay& overlay) const {
    int particles = 0;
    // Without a current particle module or physics world its count stays 0.
    if (const ParticleModule* m = ParticleModule::Current()) {
        for (const ParticleSystem* e : m->Emitters()) particles += e->ParticleCount();
    }
    int bodies = 0;
    if (PhysicsWorld* w = PhysicsWorld::Current()) bodies = w->World().GetBodyCount();
    char line[128];
    const Color colour{0.6f, 1, 0.6f, 1};
    std::snprintf(line, sizeof line, "%.0f FPS   frame %.1f ms (longest %.1f ms)",
                  FramesPerSecond(), MeanFrameSeconds() * 1000, LongestFrameSeconds() * 1000);
    overlay.Label(line, 14, colour);
    std::snprintf(line, sizeof line, "%d particles   %d bodies", particles, bodies);
    overlay.Label(line, 14, colour);
}

}  // namespace platform
