#include "platform/physics/RaycastBatch2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {
namespace {
// Cells wide enough that most rays stay in one, and few enough to build in no time.
constexpr float kCellSize = 1.0f;
constexpr int kMaxCellsPerSide = 256;

class Gather : public b2QueryCallback {
  public:
    Gather(LayerMask mask, std::vector<b2Fixture*>& out) : mask_(mask), out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (!fixture->IsSensor() && mask_.Contains(ColliderOf(fixture)->Object().Layer())) {
            out_.push_back(fixture);
        }
        return true;
    }

  private:
    LayerMask mask_;
    std::vector<b2Fixture*>& out_;
};
}  // namespace

RaycastBatch2D::RaycastBatch2D(PhysicsWorld& world, LayerMask mask, Vector2 min, Vector2 max) {
    std::vector<b2Fixture*> fixtures;
    Gather gather(mask, fixtures);
    b2AABB area;
    area.lowerBound = ToB2(min);
    area.upperBound = ToB2(max);
    world.World().QueryAABB(&gather, area);
    std::sort(fixtures.begin(), fixtures.end());
    fixtures.erase(std::unique(fixtures.begin(), fixtures.end()), fixtures.end());
    for (b2Fixture* f : fixtures) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            const b2AABB& box = f->GetAABB(child);
            entries_.push_back(
                {f, child, box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y});
        }
    }
    origin_ = min;
    const float width = std::max(max.x - min.x, 1e-3f);
    const float height = std::max(max.y - min.y, 1e-3f);
    const float cell = std::max({kCellSize, width / kMaxCellsPerSide, height / kMaxCellsPerSide});
    inverseCell_ = 1 / cell;
    columns_ = std::max(1, static_cast<int>(std::ceil(width * inverseCell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(height * inverseCell_)));
    std::vector<int> counts(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    const auto each = [&](const Entry& e, auto&& fn) {
        for (int y = CellY(e.minY); y <= CellY(e.maxY); ++y) {
            for (int x = CellX(e.minX); x <= CellX(e.maxX); ++x) fn(y * columns_ + x);
        }
    };
    for (const Entry& e : entries_) each(e, [&](int c) { ++counts[c]; });
    cellStart_.assign(counts.size(), 0);
    for (std::size_t c = 1; c < counts.size(); ++c)
        cellStart_[c] = cellStart_[c - 1] + counts[c - 1];
    cellEntries_.resize(cellStart_.back());
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        each(entries_[i], [&](int c) { cellEntries_[fill[c]++] = static_cast<int>(i); });
    }
    seen_.assign(entries_.size(), 0);
}

int RaycastBatch2D::CellX(float x) const {
    return std::clamp(static_cast<int>((x - origin_.x) * inverseCell_), 0, columns_ - 1);
}

int RaycastBatch2D::CellY(float y) const {
    return std::clamp(static_cast<int>((y - origin_.y) * inverseCell_), 0, rows_ - 1);
}

std::optional<RaycastHit2D> RaycastBatch2D::Cast(Vector2 from, Vector2 to) const {
    if (entries_.empty()) return std::nullopt;
    const float minX = std::min(from.x, to.x);
    const float maxX = std::max(from.x, to.x);
    const float minY = std::min(from.y, to.y);
    const float maxY = std::max(from.y, to.y);
    const int x0 = CellX(minX);
    const int x1 = CellX(maxX);
    const int y0 = CellY(minY);
    const int y1 = CellY(maxY);
    const bool oneCell = x0 == x1 && y0 == y1;
    if (!oneCell && ++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    b2RayCastInput input;
    input.p1 = ToB2(from);
    input.p2 = ToB2(to);
    input.maxFraction = 1;
    const Entry* best = nullptr;
    b2Vec2 bestNormal(0, 0);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int c = y * columns_ + x;
            for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                const int index = cellEntries_[k];
                const Entry& e = entries_[index];
                if (e.maxX < minX || e.minX > maxX || e.maxY < minY || e.minY > maxY) continue;
                if (!oneCell) {
                    if (seen_[index] == stamp_) continue;
                    seen_[index] = stamp_;
                }
                b2RayCastOutput output;
                if (e.fixture->RayCast(&output, input, e.child) &&
                    output.fraction <= input.maxFraction) {
                    input.maxFraction = output.fraction;
                    best = &e;
                    bestNormal = output.normal;
                }
            }
        }
    }
    if (!best) return std::nullopt;
    const float f = input.maxFraction;
    return RaycastHit2D{ColliderOf(best->fixture), from + (to - from) * f, FromB2(bestNormal), f};
}

}  // namespace platform
