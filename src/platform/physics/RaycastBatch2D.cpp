#include "platform/physics/RaycastBatch2D.h"

#include <algorithm>
#include <functional>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

RaycastBatch2D::RaycastBatch2D(PhysicsWorld& world, LayerMask mask, Vector2 min, Vector2 max)
    : grid_(world.Inside().StillShapes()), mask_(mask) {
    for (b2Body* body : world.Inside().MovingBodies()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                const b2AABB& box = f->GetAABB(child);
                if (box.upperBound.x < min.x || box.lowerBound.x > max.x ||
                    box.upperBound.y < min.y || box.lowerBound.y > max.y)
                    continue;
                moving_.push_back({f, child, box.lowerBound.x, box.lowerBound.y, box.upperBound.x,
                                   box.upperBound.y});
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
    b2RayCastInput input;
    input.p1 = ToB2(from);
    input.p2 = ToB2(to);
    input.maxFraction = 1;
    const ShapeGrid::Entry* best = nullptr;
    b2Vec2 bestNormal(0, 0);
    const auto later = [](const ShapeGrid::Entry& a, const ShapeGrid::Entry& b) {
        return a.fixture != b.fixture ? std::greater<b2Fixture*>()(a.fixture, b.fixture)
                                      : a.child > b.child;
    };
    const auto reaches = [&](const auto& e) {
        return e.maxX >= minX && e.minX <= maxX && e.maxY >= minY && e.minY <= maxY;
    };
    const auto consider = [&](const ShapeGrid::Entry& e) {
        b2RayCastOutput output;
        if (!e.fixture->RayCast(&output, input, e.child)) return;
        if (output.fraction > input.maxFraction) return;
        if (best && output.fraction == input.maxFraction && !later(e, *best)) return;
        input.maxFraction = output.fraction;
        best = &e;
        bestNormal = output.normal;
    };
    const auto& entries = grid_.Entries();
    if (grid_.OneCell(minX, minY, maxX, maxY)) {
        grid_.ForEachIn(minX, minY, maxX, maxY, [&](const ShapeGrid::Listed& l) {
            if (reaches(l) && mask_.Contains(l.object->Layer())) consider(entries[l.index]);
        });
    } else {
        // A ray across cells meets an entry listed in several of them; try each once.
        if (seen_.size() != entries.size()) seen_.assign(entries.size(), 0);
        if (++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0);
            stamp_ = 1;
        }
        grid_.ForEachIn(minX, minY, maxX, maxY, [&](const ShapeGrid::Listed& l) {
            if (!reaches(l) || !mask_.Contains(l.object->Layer()) || seen_[l.index] == stamp_)
                return;
            seen_[l.index] = stamp_;
            consider(entries[l.index]);
        });
    }
    for (const ShapeGrid::Entry& e : moving_) {
        if (reaches(e) && mask_.Contains(ColliderOf(e.fixture)->Object().Layer())) consider(e);
    }
    if (!best) return std::nullopt;
    const float f = input.maxFraction;
    return RaycastHit2D{ColliderOf(best->fixture), from + (to - from) * f, FromB2(bestNormal), f};
}

}  // namespace platform
