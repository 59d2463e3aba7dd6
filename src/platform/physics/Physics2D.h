#pragma once

#include <optional>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"

namespace platform {

class Collider2D;

// The first solid collider met along a segment.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    // Unit normal of the surface at `point`, facing the segment's start.
    Vector2 normal;
    // Where along the segment, 0 at its start and 1 at its end.
    float fraction = 0;
};

// Project-wide 2D physics settings and queries. The layer collision matrix says which layers
// meet: by default every layer meets every layer. It outlives scene loads; a change applies
// from the next physics step, to contacts, triggers and particle collisions alike.
class Physics2D {
  public:
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // Every layer meets every layer again.
    static void ResetLayerCollisions();
    static bool LayersCollide(int layerA, int layerB);
    // Bumped on every change of the matrix.
    static unsigned MatrixGeneration();

    // The first non-trigger collider on layers in `mask` crossed by the segment from `from` to
    // `to` (world units) in the running physics world; none without one.
    static std::optional<RaycastHit2D> Raycast(Vector2 from, Vector2 to,
                                               LayerMask mask = LayerMask::Everything());
};

}  // namespace platform
