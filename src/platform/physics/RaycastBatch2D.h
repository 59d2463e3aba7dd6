#pragma once

#include <optional>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"

class b2Fixture;

namespace platform {

class PhysicsWorld;

// Many short ray casts in one area against the solid colliders of some layers, as a particle
// update makes them: the colliders that reach into the area are gathered once from Box2D's
// broad-phase into a grid, and each ray is then cast only on the Box2D shapes of its cells.
// Valid until the world next changes (the next physics step).
class RaycastBatch2D {
  public:
    // `min` and `max` bound every ray the batch will cast (world units).
    RaycastBatch2D(PhysicsWorld& world, LayerMask mask, Vector2 min, Vector2 max);

    // The first solid collider on the segment, as Physics2D::Raycast finds it.
    std::optional<RaycastHit2D> Cast(Vector2 from, Vector2 to) const;
    bool Empty() const { return entries_.empty(); }

  private:
    struct Entry {
        b2Fixture* fixture;
        int child;
        float minX, minY, maxX, maxY;
    };
    int CellX(float x) const;
    int CellY(float y) const;

    std::vector<Entry> entries_;
    // The entries of each cell: cellStart_[c] to cellStart_[c + 1] in cellEntries_.
    std::vector<int> cellStart_;
    std::vector<int> cellEntries_;
    mutable std::vector<unsigned> seen_;
    mutable unsigned stamp_ = 0;
    Vector2 origin_;
    float inverseCell_ = 1;
    int columns_ = 1;
    int rows_ = 1;
};

}  // namespace platform
