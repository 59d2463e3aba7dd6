#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Color;

namespace platform {

// Fills triangles on the pixels of a surface (32 bits a pixel) the way a software renderer
// fills untextured triangles with no blending: corners cut to whole pixels, a pixel filled
// where its centre lies inside or on a top or left edge; two triangles in a row that make a
// rectangle with its sides along the axes filled as that rectangle (the renderer takes them
// for a rectangle fill, which cuts its corner and its size to whole pixels). And blends
// triangles of one colour over them as the renderer blends them.
class SoftwareTriangles {
  public:
    // Whether every triangle of `indices` has one opaque colour at its three corners, which
    // is all that Fill fills as the renderer does.
    static bool CanFill(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // Fills the triangles of `indices` in their order, inside `clip` (on the surface).
    static void Fill(SDL_Surface* surface, const SDL_Rect& clip,
                     const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // Fills as `renderer`, drawing on `surface`, fills with no blending; what `renderer` has
    // yet to draw is drawn first. False, drawing nothing, where CanFill is not so.
    static bool FillOn(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& clip,
                       const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // Blends the triangles of `indices`, all of one colour, over the pixels of `surface`
    // inside `clip` as `renderer`, drawing on it, blends them (each through a scratch surface
    // of its own); what `renderer` has yet to draw is drawn first. False, drawing nothing,
    // where it would not give the renderer's pixels: more colours than one, a pair that the
    // renderer takes for a rectangle, or a blend of the renderer's unlike the one here.
    static bool Blend(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& clip,
                      const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // Blends `color` over `count` pixels as the renderer blends a scratch surface of it.
    static void BlendSpan(std::uint32_t* pixels, int count, const SDL_Color& color);

  private:
    // Whether the renderer blends on surfaces of `format` as BlendSpan does (worked out once).
    static bool BlendsAsRenderer(std::uint32_t format);
    static bool SameBlendAsRenderer(std::uint32_t format);
};

}  // namespace platform
