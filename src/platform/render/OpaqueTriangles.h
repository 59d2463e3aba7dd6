#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;

namespace platform {

// Fills triangles on the pixels of a surface (32 bits a pixel) the way a software renderer
// fills untextured triangles with no blending: corners cut to whole pixels, a pixel filled
// where its centre lies inside or on a top or left edge; two triangles in a row that make a
// rectangle with its sides along the axes filled as that rectangle (the renderer takes them
// for a rectangle fill, which cuts its size to whole pixels too). Each triangle must have one
// colour at all its corners.
class OpaqueTriangles {
  public:
    // Whether every triangle of `indices` has one opaque colour at its three corners, which
    // is all that Fill fills as the renderer does.
    static bool CanFill(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // Fills the triangles of `indices` in their order, inside `clip` (on the surface).
    static void Fill(SDL_Surface* surface, const SDL_Rect& clip,
                     const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
};

}  // namespace platform
