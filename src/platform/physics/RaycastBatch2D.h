#pragma once

#include <optional>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/ShapeGrid.h"

namespace platform {

class PhysicsWorld;
class SceneObject;

// Many short ray casts in one area against the solid colliders of some layers, as a particle
// update makes them. The shapes that stand still come from the world's shared grid (built once
// until they change); the few on moving bodies that reach into the area are gathered here.
// Each ray is met only with the shapes whose bounds it reaches and whose line it comes near, as
// the grid's cells list them, with the answers Box2D's own ray casts give. Valid until the world
// next changes (the next physics step).
class RaycastBatch2D {
  public:
    // `min` and `max` bound every ray the batch will cast (world units).
    RaycastBatch2D(PhysicsWorld& world, LayerMask mask, Vector2 min, Vector2 max);

    // The first solid collider on the segment, as Physics2D::Raycast finds it. Of two shapes
    // the ray meets at exactly the same point, the later fixture in memory is taken.
    std::optional<RaycastHit2D> Cast(Vector2 from, Vector2 to) const;
    bool Empty() const { return grid_.Entries().empty() && moving_.empty(); }
    // Rays cast region by region of the still shapes' grid run faster than rays cast across
    // the stage at random (see ShapeGrid::RegionOf).
    int Regions() const { return grid_.Regions(); }
    int RegionOf(Vector2 p) const { return grid_.RegionOf(p); }

  private:
    const ShapeGrid& grid_;
    LayerMask mask_;
    struct Moving {
        ShapeGrid::Entry entry;
        const SceneObject* object;
        RayShape shape;
    };
    std::vector<Moving> moving_;
    // Whether each still entry's object is on one of the mask's layers, asked once per batch:
    // asked per ray, the objects' scattered memory cost more than the shapes themselves.
    std::vector<unsigned char> inMask_;
    bool wholeMask_ = true;
};

}  // namespace platform
