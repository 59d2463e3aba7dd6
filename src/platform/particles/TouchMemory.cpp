#include "platform/particles/TouchMemory.h"

#include <cmath>

namespace platform {

std::size_t TouchMemory::Home(std::uint64_t cell) const {
    return static_cast<std::size_t>((cell * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

std::size_t TouchMemory::Find(std::uint64_t cell) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = Home(cell);
    while (slots_[s].index != kEmpty && slots_[s].cell != cell) s = (s + 1) & mask;
    return s;
}

void TouchMemory::Add(Vector2 position, Color color, double now) {
    const auto cx = static_cast<std::int32_t>(std::floor(position.x / kCellSize));
    const auto cy = static_cast<std::int32_t>(std::floor(position.y / kCellSize));
    const std::uint64_t cell = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
                               static_cast<std::uint32_t>(cy);
    if (2 * (touches_.size() + 1) > slots_.size()) Grow();
    const std::size_t s = Find(cell);
    if (slots_[s].index == kEmpty) {
        slots_[s] = {cell, static_cast<std::int32_t>(touches_.size())};
        touches_.push_back({position, color, now});
        cells_.push_back(cell);
    } else {
        touches_[static_cast<std::size_t>(slots_[s].index)] = {position, color, now};
    }
    made_.emplace_back(cell, now);
}

void TouchMemory::Forget(double now) {
    while (!made_.empty() && now - made_.front().second >= kSeconds) {
        // The cell may have been touched again since; only its latest touch counts.
        const std::size_t s = Find(made_.front().first);
        if (slots_[s].index != kEmpty &&
            now - touches_[static_cast<std::size_t>(slots_[s].index)].time >= kSeconds)
            Erase(s);
        made_.pop_front();
    }
}

void TouchMemory::Erase(std::size_t slot) {
    const auto index = static_cast<std::size_t>(slots_[slot].index);
    // The last record takes the freed place among the records.
    const std::size_t last = touches_.size() - 1;
    if (index != last) {
        slots_[Find(cells_[last])].index = static_cast<std::int32_t>(index);
        touches_[index] = touches_[last];
        cells_[index] = cells_[last];
    }
    touches_.pop_back();
    cells_.pop_back();
    // Records further along the probe that could sit in the freed slot move back into it, so
    // that no search stops short of them at a gap.
    const std::size_t mask = slots_.size() - 1;
    std::size_t gap = slot;
    slots_[gap].index = kEmpty;
    for (std::size_t s = (gap + 1) & mask; slots_[s].index != kEmpty; s = (s + 1) & mask) {
        const std::size_t home = Home(slots_[s].cell);
        // Whether home lies cyclically in (gap, s]: then the record must stay where it is.
        const bool stays = gap <= s ? (gap < home && home <= s) : (gap < home || home <= s);
        if (stays) continue;
        slots_[gap] = slots_[s];
        slots_[s].index = kEmpty;
        gap = s;
    }
}

void TouchMemory::Grow() {
    slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), {0, kEmpty});
    for (std::size_t i = 0; i < cells_.size(); ++i)
        slots_[Find(cells_[i])] = {cells_[i], static_cast<std::int32_t>(i)};
}

void TouchMemory::Clear() {
    touches_.clear();
    cells_.clear();
    slots_.clear();
    made_.clear();
}

float TouchMemory::Strength(const Touch& touch, double now) {
    const float t = math::Clamp01(1 - static_cast<float>(now - touch.time) / kSeconds);
    // Holds near full a moment, then sinks away: remembered, then lost to the dark.
    return t * t * (3 - 2 * t);
}

}  // namespace platform
