#include "platform/physics/ShapeGrid.h"

#include <cmath>
#include <limits>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {
namespace {
// A grid of many small cells costs little to keep; this bounds it for huge sparse worlds.
constexpr std::size_t kMinCells = 4096;
constexpr std::size_t kCellsPerEntry = 16;
// Cells an eighth of the shapes' usual size: most hold a shape or none, and a particle's step,
// far shorter than a wall, stays in one cell or two. Fewer shapes to a cell spare a ray more
// than the second cell it then more often reaches costs it.
constexpr float kCellsPerShape = 8;
// Slack on a segment's cells, beyond its skin, for the rounding of a ray's hit point.
constexpr float kSegmentSlack = 1e-3f;
}  // namespace

template <typename Fn>
void ShapeGrid::ForEachCellOf(std::size_t i, Fn&& fn) const {
    const Entry& e = entries_[i];
    const Segment& s = segments_[i];
    const int y0 = CellY(e.minY);
    const int y1 = CellY(e.maxY);
    for (int y = y0; y <= y1; ++y) {
        int x0 = CellX(e.minX);
        int x1 = CellX(e.maxX);
        // A level segment crosses more than one row only by its margin: all of it is there.
        if (s.straight && y0 != y1 && s.a.y != s.b.y) {
            // The part of the segment inside this row of cells, widened by its margin.
            const float cell = 1 / inverseCell_;
            const float bandLow = origin_.y + static_cast<float>(y) * cell - s.margin;
            const float bandHigh = bandLow + cell + 2 * s.margin;
            const Vector2 d = s.b - s.a;
            float t0 = (bandLow - s.a.y) / d.y;
            float t1 = (bandHigh - s.a.y) / d.y;
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::max(t0, 0.0f);
            t1 = std::min(t1, 1.0f);
            if (t0 > t1) continue;
            const float xa = s.a.x + d.x * t0;
            const float xb = s.a.x + d.x * t1;
            x0 = std::max(x0, CellX(std::min(xa, xb) - s.margin));
            x1 = std::min(x1, CellX(std::max(xa, xb) + s.margin));
        }
        for (int x = x0; x <= x1; ++x) fn(y * columns_ + x);
    }
}

void ShapeGrid::Build(b2World& world) {
    entries_.clear();
    segments_.clear();
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_staticBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            const b2Shape& shape = *f->GetShape();
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                b2AABB box;
                shape.ComputeAABB(&box, body->GetTransform(), child);
                entries_.push_back({f, child, box.lowerBound.x, box.lowerBound.y, box.upperBound.x,
                                    box.upperBound.y, ColliderOf(f)});
                Segment s;
                b2EdgeShape edge;
                const b2EdgeShape* line = nullptr;
                if (shape.GetType() == b2Shape::e_edge) {
                    line = static_cast<const b2EdgeShape*>(&shape);
                } else if (shape.GetType() == b2Shape::e_chain) {
                    static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
                    line = &edge;
                }
                if (line) {
                    s.straight = true;
                    s.a = FromB2(b2Mul(body->GetTransform(), line->m_vertex1));
                    s.b = FromB2(b2Mul(body->GetTransform(), line->m_vertex2));
                    s.margin = line->m_radius + kSegmentSlack;
                }
                segments_.push_back(s);
            }
        }
    }
    // In the order of the fixtures, so that a tie between two shapes is settled the same way
    // wherever the ray runs (see RaycastBatch2D).
    std::vector<std::size_t> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.fixture != y.fixture ? std::less<b2Fixture*>()(x.fixture, y.fixture)
                                      : x.child < y.child;
    });
    std::vector<Entry> entries;
    std::vector<Segment> segments;
    for (std::size_t i : order) {
        entries.push_back(entries_[i]);
        segments.push_back(segments_[i]);
    }
    entries_ = std::move(entries);
    segments_ = std::move(segments);

    Vector2 lo{0, 0};
    Vector2 hi{1, 1};
    float extent = 0;
    if (!entries_.empty()) {
        lo = {entries_[0].minX, entries_[0].minY};
        hi = {entries_[0].maxX, entries_[0].maxY};
    }
    for (const Entry& e : entries_) {
        lo = {std::min(lo.x, e.minX), std::min(lo.y, e.minY)};
        hi = {std::max(hi.x, e.maxX), std::max(hi.y, e.maxY)};
        extent += std::max(e.maxX - e.minX, e.maxY - e.minY);
    }
    const float width = std::max(hi.x - lo.x, 1e-3f);
    const float height = std::max(hi.y - lo.y, 1e-3f);
    const float typical = entries_.empty() ? 1.0f : extent / static_cast<float>(entries_.size());
    const auto most = static_cast<float>(std::max(kMinCells, kCellsPerEntry * entries_.size()));
    const float cell =
        std::max({typical / kCellsPerShape, std::sqrt(width * height / most), 1e-3f});
    origin_ = lo;
    inverseCell_ = 1 / cell;
    columns_ = std::max(1, static_cast<int>(std::ceil(width * inverseCell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(height * inverseCell_)));
    std::vector<int> counts(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) ForEachCellOf(i, [&](int c) { ++counts[c]; });
    cellStart_.assign(counts.size(), 0);
    for (std::size_t c = 1; c < counts.size(); ++c)
        cellStart_[c] = cellStart_[c - 1] + counts[c - 1];
    constexpr float kFar = std::numeric_limits<float>::infinity();
    listed_.assign(cellStart_.back() + kBlock - 1, {kFar, kFar, -kFar, -kFar, {}, 0});
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    shapes_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        shapes_.push_back(RayShape::Of(*e.fixture, e.child));
        const RayShape::Line line = shapes_.back().WorldLine();
        ForEachCellOf(i, [&](int c) {
            listed_[fill[c]++] = {e.minX, e.minY, e.maxX, e.maxY, line, static_cast<int>(i)};
        });
    }
}

}  // namespace platform
