#include "platform/physics/RaycastBatch2D.h"

#include <algorithm>
#include <functional>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {
namespace {
// Of two shapes a ray meets at exactly the same fraction, the later fixture in memory (then
// the later child) is taken, wherever the two are listed.
bool Later(const ShapeGrid::Entry& a, const ShapeGrid::Entry& b) {
    return a.fixture != b.fixture ? std::greater<b2Fixture*>()(a.fixture, b.fixture)
                                  : a.child > b.child;
}
}  // namespace

RaycastBatch2D::RaycastBatch2D(PhysicsWorld& world, LayerMask mask, Vector2 min, Vector2 max)
    : grid_(world.Inside().StillShapes()), mask_(mask) {
    const auto& entries = grid_.Entries();
    inMask_.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        inMask_[i] = mask_.Contains(entries[i].collider->Object().Layer());
    for (b2Body* body : world.Inside().MovingBodies()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                const b2AABB& box = f->GetAABB(child);
                if (box.upperBound.x < min.x || box.lowerBound.x > max.x ||
                    box.upperBound.y < min.y || box.lowerBound.y > max.y)
                    continue;
                Collider2D* collider = ColliderOf(f);
                moving_.push_back({{f, child, box.lowerBound.x, box.lowerBound.y, box.upperBound.x,
                                    box.upperBound.y, collider},
                                   &collider->Object(),
                                   RayShape::Of(*f, child)});
            }
        }
    }
}

std::optional<RaycastHit2D> RaycastBatch2D::Cast(Vector2 from, Vector2 to) const {
    if (Empty()) return std::nullopt;
    const float minX = std::min(from.x, to.x);
    const float maxX = std::max(from.x, to.x);
    const float minY = std::min(from.y, to.y);
    const float maxY = std::max(from.y, to.y);
    const b2Vec2 p1 = ToB2(from);
    const b2Vec2 p2 = ToB2(to);
    float maxFraction = 1;
    const ShapeGrid::Entry* best = nullptr;
    b2Vec2 bestNormal(0, 0);
    const auto reaches = [&](const auto& e) {
        return e.maxX >= minX && e.minX <= maxX && e.maxY >= minY && e.minY <= maxY;
    };
    const auto consider = [&](const ShapeGrid::Entry& e, const RayShape& shape) {
        float fraction;
        b2Vec2 normal;
        if (!shape.Cast(p1, p2, maxFraction, fraction, normal)) return;
        if (fraction > maxFraction) return;
        if (best && fraction == maxFraction && !Later(e, *best)) return;
        maxFraction = fraction;
        best = &e;
        bestNormal = normal;
    };
    const auto& entries = grid_.Entries();
    const ShapeGrid::Span span = grid_.SpanOf(minX, minY, maxX, maxY);
    if (span.OneCell()) {
        grid_.ForEachIn(span, [&](const ShapeGrid::Listed& l) {
            if (inMask_[l.index] && reaches(l)) consider(entries[l.index], l.shape);
        });
    } else {
        // A ray across cells meets an entry listed in several of them; try each once.
        if (seen_.size() != entries.size()) seen_.assign(entries.size(), 0);
        if (++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0);
            stamp_ = 1;
        }
        grid_.ForEachIn(span, [&](const ShapeGrid::Listed& l) {
            if (!inMask_[l.index] || !reaches(l) || seen_[l.index] == stamp_) return;
            seen_[l.index] = stamp_;
            consider(entries[l.index], l.shape);
        });
    }
    for (const Moving& m : moving_) {
        if (reaches(m.entry) && mask_.Contains(m.object->Layer())) consider(m.entry, m.shape);
    }
    if (!best) return std::nullopt;
    return RaycastHit2D{best->collider, from + (to - from) * maxFraction, FromB2(bestNormal),
                        maxFraction};
}

}  // namespace platform
