#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"

namespace platform {

class Scene;

// The outline of one solid collider in world units, as the navigation graphs see it: a convex
// polygon, a disc, or a chain of thin segments.
struct NavObstacle {
    enum class Kind { Polygon, Circle, Chain };
    Kind kind = Kind::Polygon;
    // Polygon: convex corners in either winding. Circle: the centre. Chain: the points in order.
    std::vector<Vector2> points;
    float radius = 0;
    // World bounding box.
    Vector2 min;
    Vector2 max;
    // Changes whenever the outline moves or changes shape (quantised to a hundredth of a cell).
    std::uint64_t key = 0;

    // Whether the world point lies on the obstacle; chains count as `halfWidth` thick.
    bool Covers(Vector2 p, float halfWidth) const;
};

// Every enabled, non-trigger collider of the scene on a layer in `layers`, as outlines. The
// colliders of path agents are left out: walkers never block their own way.
std::vector<NavObstacle> CollectNavObstacles(const Scene& scene, LayerMask layers,
                                             float keyQuantum);

}  // namespace platform
