#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RayShape.h"

namespace platform {

class Collider2D;

// The solid shapes of the bodies that stand still, each child shape with its exact bounds, in
// a grid of cells sized to them: what the particle rays of every emitter look through until
// the world's shapes next change. Segments are listed only in the cells they pass through, so
// a diagonal wall does not crowd the cells of its whole bounding box. Each cell holds copies of
// what turns most rays away from its shapes, a few to a cache line, so that a ray looks at the
// shapes themselves only when it comes close.
class ShapeGrid {
  public:
    struct Entry {
        b2Fixture* fixture;
        int child;
        float minX, minY, maxX, maxY;
        Collider2D* collider;
    };

    void Build(b2World& world);

    const std::vector<Entry>& Entries() const { return entries_; }
    // The shape of entry i.
    const RayShape& Shape(int i) const { return shapes_[static_cast<std::size_t>(i)]; }
    float CellSize() const { return 1 / inverseCell_; }
    // A cell's copy of an entry: its bounds, which turn many rays down, and its shape's line,
    // which turns down most of the rest (see RayShape::Beside).
    struct Listed {
        float minX, minY, maxX, maxY;
        RayShape::Line line;
        int index;
    };
    // The cells a box reaches, columns x0 to x1 and rows y0 to y1.
    struct Span {
        int x0, y0, x1, y1;
    };
    Span SpanOf(float minX, float minY, float maxX, float maxY) const {
        return {CellX(minX), CellY(minY), CellX(maxX), CellY(maxY)};
    }
    // Calls fn(block) for blocks of kBlock listed entries that cover every entry listed in the
    // span's cells; an entry may come more than once when the span has more than one cell. A
    // row's cells follow one another in listed_, and their run is rounded up to whole blocks
    // with the entries after it: other cells' shapes, or filler no ray reaches at the end.
    // Trying those changes no answer, since a hit on one is really there and any shape a ray
    // meets is listed in its own cells anyway; the ray gains a loop whose length is easy to
    // guess, and tests it can make side by side.
    static constexpr int kBlock = 2;
    template <typename Fn>
    void ForEachBlockIn(const Span& span, Fn&& fn) const {
        if (entries_.empty()) return;
        for (int y = span.y0; y <= span.y1; ++y) {
            const int row = y * columns_;
            const int end = cellStart_[row + span.x1 + 1];
            for (int k = cellStart_[row + span.x0]; k < end; k += kBlock) fn(&listed_[k]);
        }
    }

    // Blocks of kRegionCells by kRegionCells cells, numbered 0 to Regions() - 1: rays taken
    // region by region look at a few cells at a time, which stay in the cache. A grid small
    // enough to stay in the cache whole is one region.
    static constexpr int kRegionCells = 8;
    static constexpr std::size_t kCachedBytes = 256 * 1024;
    int Regions() const {
        if (listed_.size() * sizeof(Listed) <= kCachedBytes) return 1;
        return RegionColumns() * ((rows_ + kRegionCells - 1) / kRegionCells);
    }
    int RegionOf(Vector2 p) const {
        return CellY(p.y) / kRegionCells * RegionColumns() + CellX(p.x) / kRegionCells;
    }

  private:
    int RegionColumns() const { return (columns_ + kRegionCells - 1) / kRegionCells; }
    int CellX(float x) const {
        return std::clamp(static_cast<int>((x - origin_.x) * inverseCell_), 0, columns_ - 1);
    }
    int CellY(float y) const {
        return std::clamp(static_cast<int>((y - origin_.y) * inverseCell_), 0, rows_ - 1);
    }
    template <typename Fn>
    void ForEachCellOf(std::size_t entry, Fn&& fn) const;

    std::vector<Entry> entries_;
    std::vector<RayShape> shapes_;
    // A segment's ends, for the entries that are segments.
    struct Segment {
        bool straight = false;
        Vector2 a, b;
        float margin = 0;
    };
    std::vector<Segment> segments_;
    // The entries of each cell: cellStart_[c] to cellStart_[c + 1] in listed_.
    std::vector<int> cellStart_;
    std::vector<Listed> listed_;
    Vector2 origin_;
    float inverseCell_ = 1;
    int columns_ = 1;
    int rows_ = 1;
};

}  // namespace platform
