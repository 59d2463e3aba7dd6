#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/LitArea.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class PictureLibrary;

// The lit world of a software renderer, put together on the pixels of the surface it draws
// on: in each lit tile the level's geometry (or bare floor) times the light buffer stretched
// smoothly to the screen, plus the background. The renderer draws the geometry of the busy
// tiles; the light's stretch, the multiply and the background's add are one pass here over
// the screen's own pixels, with the very arithmetic of the renderer's linear stretch and its
// multiply, so the picture is the one the full-screen passes make.
class LitTileCompositor {
  public:
    struct Frame {
        SDL_Renderer* renderer = nullptr;
        // What the renderer draws on when its target is the screen (32-bit pixels, alpha
        // highest, then red, green and blue).
        SDL_Surface* screen = nullptr;
        // The light buffer, a target texture `divisor` times fewer pixels across and down.
        SDL_Texture* light = nullptr;
        int divisor = 1;
        // Where the soft discs' alphas come from.
        PictureLibrary* pictures = nullptr;
        Color floor;
        Color background;
        // The level's walls in SDL's pixels, drawn opaque.
        const std::vector<SDL_Vertex>* walls = nullptr;
        const std::vector<int>* wallIndices = nullptr;
        // Draws whatever else belongs to the level over the floor and walls of the busy rects,
        // only there.
        std::function<void(const std::vector<LitArea::Rect>&)> drawGeometry;
    };

    // Adds a soft disc (see PictureLibrary::SoftDisc) `diameter` light pixels across, its
    // top-left corner at (x, y), to the light of the next Draw, as the renderer adds a disc
    // texture copied unscaled, tinted by `r`, `g`, `b` and faded by `a`. Discs add up the same
    // in any order, here or in the light buffer itself.
    void AddDisc(int x, int y, int diameter, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                 std::uint8_t a);
    // Whether the pixels of `screen` can be composited on here.
    static bool CanDrawOn(const SDL_Surface* screen);
    // Draws every rect of `rects` (tiles of the screen, SDL's pixels), every pixel of them.
    // Leaves the renderer's target the screen and its clip off; false when it could not draw
    // them all.
    bool Draw(const Frame& frame, const std::vector<LitArea::Rect>& rects);

  private:
    struct Disc {
        int x, y, diameter;
        std::uint8_t r, g, b, a;
    };
    void AddDiscs(PictureLibrary& pictures);
    void BoundsOf(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // The indices of the walls' triangles whose bounds reach into `rect`, into indices_.
    void TrianglesIn(const std::vector<int>& indices, const LitArea::Rect& rect);

    void Composite(const Frame& frame, const LitArea::Rect& rect, std::uint32_t* pixels, int pitch);

    std::vector<std::uint32_t> light_;
    int lightWidth_ = 0;
    int lightHeight_ = 0;
    std::vector<Disc> discs_;
    std::vector<int> indices_;
    // The bounds of the walls' triangles (SDL's pixels), worked out once a frame for all rects:
    // each edge of them in a row of its own, so that rects test several triangles at a time,
    // the rows padded out with bounds that reach nothing.
    std::vector<float> left_;
    std::vector<float> top_;
    std::vector<float> right_;
    std::vector<float> bottom_;
    // For each screen column: the light column left of it and the one right of it, and the
    // weight of the right one in 128ths, once for each channel.
    std::vector<int> columnAt_;
    std::vector<std::uint16_t> columnWeight_;
    // The light rows under one rect stretched across it (see Composite).
    std::vector<std::uint16_t> high_;
    std::vector<std::uint16_t> low_;
};

}  // namespace platform
