#pragma once

#include <cstdint>
#include <deque>
#include <vector>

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
    std::size_t Size() const { return touches_.size(); }
    void Clear();

    // 1 for a touch made `now`, falling smoothly to 0 for one kSeconds old (and older).
    static float Strength(const Touch& touch, double now);

    // In an order that only the touches and the forgetting so far decide.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (const Touch& t : touches_) fn(t);
    }

    static constexpr float kSeconds = 1.6f;
    static constexpr float kCellSize = 0.15f;

  private:
    static constexpr std::int32_t kEmpty = -1;
    std::size_t Home(std::uint64_t cell) const;
    // The slot of the cell's record, or of the empty slot where it would go.
    std::size_t Find(std::uint64_t cell) const;
    void Grow();
    void Erase(std::size_t slot);

    // The records, packed, with their cells.
    std::vector<Touch> touches_;
    std::vector<std::uint64_t> cells_;
    // An open table from cell to record (kEmpty where none), at most half full: a touch costs
    // a multiply and a probe or two, not an allocation. The cell is kept in the slot too, so
    // that a probe looks nowhere else.
    struct Slot {
        std::uint64_t cell;
        std::int32_t index;
    };
    std::vector<Slot> slots_;
    // Every touch's cell and time in the order they came, so forgetting looks only at the
    // oldest instead of at every cell.
    std::deque<std::pair<std::uint64_t, double>> made_;
};

}  // namespace platform
