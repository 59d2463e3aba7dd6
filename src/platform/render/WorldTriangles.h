#pragma once

#include <SDL.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/VertexBatch.h"

namespace platform {

class LitArea;

// An untextured mesh in world units, kept ready to be put on the screen as the camera moves
// over it: its triangles one by one with their colours as SDL draws them, in runs of
// neighbours with the box they span, so that each frame the runs that no lit tile reaches are
// passed over whole and only the triangles of the others are placed on the screen.
class WorldTriangles {
  public:
    WorldTriangles() = default;
    explicit WorldTriangles(const VertexBatch& mesh);

    // Appends to `out` the triangles, in their order, whose corners on the screen (pixels
    // from the bottom-left of a screen `screenHeight` high) lie within a pixel of a lit tile,
    // as SDL's vertices: three a triangle, rows down from the screen's top.
    void AppendLit(const Camera::ScreenMapping& toScreen, float screenHeight, const LitArea& lit,
                   std::vector<SDL_Vertex>& out) const;

    // Triangles in a run: few enough that a run stays small on the screen.
    static constexpr int kRunLength = 16;

  private:
    struct Corner {
        Vector2 position;
        SDL_Color color;
    };
    struct Run {
        Vector2 lo;
        Vector2 hi;
    };

    std::vector<Corner> corners_;
    std::vector<Run> runs_;
};

}  // namespace platform
