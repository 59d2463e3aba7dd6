#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "platform/core/Math.h"

namespace platform {

// Where echoes touched the walls lately, so the drawing can keep those places lit a while
// after the echo has gone on. One record per cell of a fixed world grid keeps the latest
// touch there; a record lives kSeconds of game time. Positions in world units.
class TouchMemory {
  public:
    struct Touch {
        Vector2 position;
        Color color;
        double time = 0;
    };

    void Add(Vector2 position, Color color, double now);
    // Drops the touches older than kSeconds at `now`.
    void Forget(double now);
    std::size_t Size() const { return cells_.size(); }
    void Clear() {
        cells_.clear();
        made_.clear();
    }

    // 1 for a touch made `now`, falling smoothly to 0 for one kSeconds old (and older).
    static float Strength(const Touch& touch, double now);

    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& [cell, touch] : cells_) fn(touch);
    }

    static constexpr float kSeconds = 1.6f;
    static constexpr float kCellSize = 0.15f;

  private:
    std::unordered_map<std::uint64_t, Touch> cells_;
    // Every touch's cell and time in the order they came, so forgetting looks only at the
    // oldest instead of at every cell.
    std::deque<std::pair<std::uint64_t, double>> made_;
};

}  // namespace platform
