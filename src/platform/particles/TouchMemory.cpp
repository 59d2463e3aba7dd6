#include "platform/particles/TouchMemory.h"

#include <cmath>

namespace platform {

void TouchMemory::Add(Vector2 position, Color color, double now) {
    const auto cx = static_cast<std::int32_t>(std::floor(position.x / kCellSize));
    const auto cy = static_cast<std::int32_t>(std::floor(position.y / kCellSize));
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
                              static_cast<std::uint32_t>(cy);
    cells_[key] = {position, color, now};
    made_.emplace_back(key, now);
}

void TouchMemory::Forget(double now) {
    while (!made_.empty() && now - made_.front().second >= kSeconds) {
        // The cell may have been touched again since; only its latest touch counts.
        const auto cell = cells_.find(made_.front().first);
        if (cell != cells_.end() && now - cell->second.time >= kSeconds) cells_.erase(cell);
        made_.pop_front();
    }
}

float TouchMemory::Strength(const Touch& touch, double now) {
    const float t = math::Clamp01(1 - static_cast<float>(now - touch.time) / kSeconds);
    // Holds near full a moment, then sinks away: remembered, then lost to the dark.
    return t * t * (3 - 2 * t);
}

}  // namespace platform
