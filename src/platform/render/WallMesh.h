#pragma once

#include <optional>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/VertexBatch.h"
#include "platform/render/WorldShape.h"
#include "platform/render/WorldTriangles.h"

namespace platform {

// The look of the level's solid shapes as one batch of coloured triangles in world units:
// a dim face with a fine grain of lighter and darker flecks, and along every edge that no
// other shape covers, a bright rim over a bevel that fades into the face. Edges shared by two
// boxes get no rim, so walls built of many boxes read as one wall without seams. The mesh of
// the shapes that stand still is built again only when they change. A moving shape's mesh is
// built again only when the shape changes other than by moving along without turning; its
// grain then goes with it, as a body's own would.
class WallMesh {
  public:
    // Takes the shapes of this frame; the same shapes as last time reuse their mesh.
    void Update(const std::vector<WorldShape>& shapes);
    // The mesh of `shapes` into `out` (see Update).
    void Of(const std::vector<WorldShape>& shapes, VertexBatch& out);
    // The triangles of the mesh last updated that reach a lit tile, on the screen as SDL draws
    // them (see WorldTriangles::AppendLit).
    void AppendLit(const Camera::ScreenMapping& toScreen, float screenHeight, const LitArea& lit,
                   std::vector<SDL_Vertex>& out) const;

    // An edge piece counts as covered when it lies within this distance of another shape.
    static constexpr float kCoverTolerance = 0.01f;
    // World units by which a face reaches over an edge that another shape covers.
    static constexpr float kSeamOverlap = 0.01f;
    // World units: the bright rim's width, the bevel's depth, the grain's spacing.
    static constexpr float kRimWidth = 0.035f;
    static constexpr float kBevelDepth = 0.1f;
    static constexpr float kGrainSpacing = 0.18f;
    // Of the shape's colour: the face, the bevel where it meets the rim.
    static constexpr float kFaceShade = 0.5f;
    static constexpr float kBevelShade = 0.78f;
    static constexpr int kBevelBands = 3;
    // World units by which a moving shape's corners may stray from one shift of all of them
    // and still count as moved along: far under a pixel, far over the rounding of placing
    // its corners each frame.
    static constexpr float kMoveTolerance = 1e-4f;

    // The parts of segment a-b that no polygon of `others` (convex ones only) covers, as
    // pairs of fractions along it in rising order.
    static std::vector<std::pair<float, float>> UncoveredPieces(
        Vector2 a, Vector2 b, const std::vector<const std::vector<Vector2>*>& others);

  private:
    // The shift that takes shape `built` to `now`, when `now` is `built` moved along without
    // turning or any other change (see kMoveTolerance).
    static std::optional<Vector2> MovedAlong(const WorldShape& built, const WorldShape& now);
    static void Build(const std::vector<WorldShape>& shapes, VertexBatch& mesh);
    bool SameStillShapes(const std::vector<WorldShape>& shapes) const;

    // A moving shape as its mesh was built, and how far it has moved along since.
    struct Moving {
        WorldShape shape;
        VertexBatch mesh;
        WorldTriangles triangles;
        Vector2 by;
    };

    std::vector<WorldShape> shapes_;
    VertexBatch mesh_;
    WorldTriangles triangles_;
    std::vector<Moving> moving_;
    bool built_ = false;
};

}  // namespace platform
