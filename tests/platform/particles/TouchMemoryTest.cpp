#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "platform/particles/TouchMemory.h"

namespace {

using platform::Color;
using platform::TouchMemory;
using platform::Vector2;

// The memory as its description says it: the latest touch of each cell, gone kSeconds after
// it was made.
class PlainMemory {
  public:
    void Add(Vector2 p, double now) {
        cells_[{std::floor(p.x / TouchMemory::kCellSize),
                std::floor(p.y / TouchMemory::kCellSize)}] = {p, now};
    }
    void Forget(double now) {
        std::erase_if(cells_, [now](const auto& c) {
            return now - c.second.second >= TouchMemory::kSeconds;
        });
    }
    std::vector<std::tuple<float, float, double>> Sorted() const {
        std::vector<std::tuple<float, float, double>> out;
        for (const auto& [cell, t] : cells_) out.emplace_back(t.first.x, t.first.y, t.second);
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::map<std::pair<float, float>, std::pair<Vector2, double>> cells_;
};

std::vector<std::tuple<float, float, double>> Sorted(const TouchMemory& m) {
    std::vector<std::tuple<float, float, double>> out;
    m.ForEach(
        [&](const TouchMemory::Touch& t) { out.emplace_back(t.position.x, t.position.y, t.time); });
    std::sort(out.begin(), out.end());
    return out;
}

// Bursts of touches crowd a few hundred cells, on both sides of zero, touched again and again
// while older ones are forgotten, for long enough that the memory grows, and every record is
// moved about as others go: after every update it holds exactly the latest touch of each cell
// still remembered.
TEST(TouchMemory, HoldsTheLatestTouchOfEachCellUntilItIsForgotten) {
    TouchMemory memory;
    PlainMemory plain;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-1.4f, 1.4f);
    std::uniform_int_distribution<int> burst(0, 120);
    std::size_t most = 0;
    double now = 0;
    for (int update = 0; update < 600; ++update) {
        now += 1.0 / 60;
        memory.Forget(now);
        plain.Forget(now);
        // Quiet spells let whole stretches be forgotten.
        const int n = update % 150 < 100 ? burst(random) : 0;
        for (int i = 0; i < n; ++i) {
            const Vector2 p{place(random), place(random)};
            memory.Add(p, Color::White(), now);
            plain.Add(p, now);
        }
        ASSERT_EQ(Sorted(memory), plain.Sorted()) << "update " << update;
        most = std::max(most, memory.Size());
    }
    EXPECT_GT(most, 300u);
    memory.Clear();
    EXPECT_EQ(memory.Size(), 0u);
    memory.Add({0.5f, 0.5f}, Color::White(), now);
    EXPECT_EQ(memory.Size(), 1u);
}

}  // namespace
