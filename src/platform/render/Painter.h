#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/VertexBatch.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

// Fills shapes and textures on an SDL renderer's current target. All positions are pixels
// from the target's bottom-left corner; colours are clamped to 0..1 when drawn.
class Painter {
  public:
    enum class Blend {
        // Paints over what is there by the colour's alpha.
        Alpha,
        // Adds colour times alpha: glows.
        Add,
        // Multiplies what is there by the colour: light buffers.
        Multiply,
        // Replaces what is there, alpha and all: opaque shapes, drawn cheapest.
        Replace,
    };

    Painter(SDL_Renderer* renderer, int width, int height)
        : renderer_(renderer), width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    void Clear(Color color);
    void SetBlend(Blend blend) { blend_ = blend; }
    // The surface a software renderer draws on when its target is the screen, where shapes of
    // one colour are blended straight onto its pixels; none by default.
    void SetScreen(SDL_Surface* screen) { screen_ = screen; }
    // Whether triangles are cut to the target before they go to the renderer (see TargetCut):
    // for a graphics driver, not for a software renderer, whose pixels along the cuts would
    // change. Off by default.
    void SetCutsToTarget(bool cuts) { cuts_ = cuts; }
    bool CutsToTarget() const { return cuts_; }
    void FillTriangles(const std::vector<Vector2>& points,
                       const std::vector<std::array<int, 3>>& triangles, Color color);
    // Any simple polygon, convex or not.
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);
    void FillRect(const ScreenRect& rect, Color color);
    // A polyline `width` pixels thick.
    void StrokeLine(const std::vector<Vector2>& points, float width, Color color);
    // The whole texture on a rectangle of `size` pixels around `centre`, turned by `degrees`
    // counter-clockwise, tinted by `color`.
    void DrawTexture(SDL_Texture* texture, Vector2 centre, Vector2 size, float degrees,
                     Color color);
    void DrawTexture(SDL_Texture* texture, const ScreenRect& rect, Color color);
    // A whole batch in one call, positions in pixels from the bottom-left; no texture fills
    // its triangles with their vertex colours.
    void Draw(SDL_Texture* texture, const VertexBatch& batch);

  private:
    void SetBlendOf(SDL_Texture* texture);
    bool ClipWithinTarget() const;
    void Geometry(SDL_Texture* texture, const std::vector<Vector2>& points,
                  const std::vector<Vector2>& uv, const std::vector<int>& indices, Color color);
    // Draws indexed triangles of SDL's vertices, cut to the target first when asked to.
    void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices);

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    Blend blend_ = Blend::Alpha;
    SDL_Surface* screen_ = nullptr;
    bool cuts_ = false;
};

}  // namespace platform
