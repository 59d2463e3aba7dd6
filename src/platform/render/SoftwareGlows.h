#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/VertexBatch.h"

struct SDL_Surface;

namespace platform {

class PictureLibrary;

// Adds glows straight onto the pixels of the surface a software renderer draws on (32-bit,
// alpha highest, then red, green and blue), as the renderer adds colour times alpha but
// without its set-up for every small triangle and copy. Each add is clipped to the surface and
// saturates, so the order of the adds does not matter.
class SoftwareGlows {
  public:
    // Positions in pixels from the surface's bottom-left corner.
    struct Disc {
        Vector2 centre;
        float diameter = 0;
        Color color;
    };

    SoftwareGlows(SDL_Surface* screen, PictureLibrary& pictures)
        : screen_(screen), pictures_(pictures) {}

    // The triangles of `batch` filled with their corners' colours blended across them; a pixel
    // belongs to a triangle when its centre lies inside it or on its top or left edge, so
    // triangles that share an edge add nothing twice.
    void AddTriangles(const VertexBatch& batch);
    // The soft disc (see PictureLibrary::SoftDisc) made at the disc's size in whole pixels,
    // tinted by its colour.
    void AddDiscs(const std::vector<Disc>& discs);

  private:
    void AddTriangle(const VertexBatch::Vertex& a, const VertexBatch::Vertex& b,
                     const VertexBatch::Vertex& c);

    SDL_Surface* screen_;
    PictureLibrary& pictures_;
};

}  // namespace platform
