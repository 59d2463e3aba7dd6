#include "platform/physics/RaycastBatch2D.h"

#include <algorithm>
#include <bit>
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
    for (std::size_t i = 0; i < entries.size(); ++i) {
        inMask_[i] = mask_.Contains(entries[i].collider->Object().Layer());
        wholeMask_ = wholeMask_ && inMask_[i];
    }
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
    const float scale = RayShape::Scale(p1, p2);
    // Most listed shapes are turned away here, on tests that are hard to guess one from the
    // next, so they are all made without a branch.
    const auto near = [&](const ShapeGrid::Listed& l) {
        const bool inBox =
            (l.maxX >= minX) & (l.minX <= maxX) & (l.maxY >= minY) & (l.minY <= maxY);
        return inBox & !RayShape::Beside(l.line, p1, p2, scale);
    };
    // A shape's hit at `fraction`, if it is the first so far.
    float fraction = 0;
    b2Vec2 normal(0, 0);
    const auto take = [&](const ShapeGrid::Entry& e) {
        if (fraction > maxFraction) return;
        if (best && fraction == maxFraction && !Later(e, *best)) return;
        maxFraction = fraction;
        best = &e;
        bestNormal = normal;
    };
    const auto& entries = grid_.Entries();
    const auto considerStill = [&](int i) {
        if (grid_.Shape(i).CastNear(p1, p2, maxFraction, fraction, normal))
            take(entries[static_cast<std::size_t>(i)]);
    };
    // A ray across cells may meet a shape listed in several of them more than once: it finds
    // the same hit again, which the tie rule turns down, as the same entry is not later than
    // itself. That costs less than keeping count of the shapes tried.
    grid_.ForEachBlockIn(grid_.SpanOf(minX, minY, maxX, maxY), [&](const ShapeGrid::Listed* b) {
        unsigned close = 0;
        for (int j = 0; j < ShapeGrid::kBlock; ++j) close |= static_cast<unsigned>(near(b[j])) << j;
        for (; close != 0; close &= close - 1) {
            const int i = b[std::countr_zero(close)].index;
            if (wholeMask_ || inMask_[static_cast<std::size_t>(i)]) considerStill(i);
        }
    });
    for (const Moving& m : moving_) {
        if (reaches(m.entry) && mask_.Contains(m.object->Layer()) &&
            m.shape.Cast(p1, p2, maxFraction, fraction, normal))
            take(m.entry);
    }
    if (!best) return std::nullopt;
    return RaycastHit2D{best->collider, from + (to - from) * maxFraction, FromB2(bestNormal),
                        maxFraction};
}

}  // namespace platform
