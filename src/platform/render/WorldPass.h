#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/LitArea.h"
#include "platform/render/LitTileCompositor.h"
#include "platform/render/WallMesh.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class Camera;
class Scene;
class SpriteRenderer;
class VertexBatch;
struct DrawContext;
struct LightPoint;

// Draws the world as the camera sees it over the camera's background colour, in this order:
//  1. a soft disc around every light point, added up in a coarse light buffer (copies of
//     discs made at the right size on a software renderer, one batch of triangles on others);
//  2. the level's geometry: a faint floor, the walls (see WallMesh), then sprites marked as
//     geometry, multiplied by the light buffer and added to the screen: geometry shows only
//     where light reaches it;
//  3. the light points' own glow, a streak along the motion of those that move;
//  4. the other sprites, in rising sorting order;
//  5. texts outside any canvas, as labels in the world.
// Step 2 has two ways with the same picture. Full screen: the geometry is drawn straight onto
// the screen inside the bounds of what is lit and multiplied there by the stretched light
// buffer, passes over every pixel there that a graphics card makes in no time. Lit tiles, for
// drawing in software: only the tiles that a light reaches are drawn, the geometry straight
// onto the screen, and only there is the light multiplied over it.
class WorldPass {
  public:
    enum class Compositing { FullScreen, LitTiles };

    WorldPass() = default;
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;
    ~WorldPass();

    void SetCompositing(Compositing compositing) { compositing_ = compositing; }
    Compositing GetCompositing() const { return compositing_; }
    // Fully lit, the geometry shows everywhere as if a white light lay over all of it (the
    // lights still add their discs and glows): a picture of a whole level, for designing. It
    // takes the full-screen way on any renderer, as every tile would be lit.
    void SetFullyLit(bool fullyLit) { fullyLit_ = fullyLit; }
    bool FullyLit() const { return fullyLit_; }
    // The surface a software renderer draws on when its target is the screen; lit tiles are
    // put together on its pixels, and without one the full-screen way is taken.
    void SetScreen(SDL_Surface* screen) { screen_ = screen; }
    SDL_Surface* Screen() const { return screen_; }
    void Draw(DrawContext& context, const Scene& scene, const Camera& camera);

    // The light buffer has this many times fewer pixels across and down than a screen
    // `height` pixels high: the most of 1, 2, 4 and 8 that leaves it kLightRows rows.
    static int LightDivisor(int height);
    static constexpr int kLightRows = 220;
    // Lit tiles are this many pixels a side (a whole number of light buffer pixels).
    static constexpr int kTileSize = 32;
    // The floor where light falls on it, before the light's colour.
    static constexpr Color kFloorColor{0.09f, 0.095f, 0.11f, 1};
    // A moving light's streak is as long as the way it goes in this time (seconds), at least
    // its glow's size and at most kMaxStreak times it.
    static constexpr float kStreakSeconds = 0.05f;
    static constexpr float kMaxStreak = 3.5f;

  private:
    bool EnsureBuffers(SDL_Renderer* renderer, int width, int height);
    void DrawLitWorld(DrawContext& context, const Camera& camera,
                      const std::vector<SpriteRenderer*>& sprites,
                      const std::vector<LightPoint>& lights);
    void DrawGlows(DrawContext& context, const Camera& camera,
                   const std::vector<LightPoint>& lights);
    // A sprite of the level's geometry with the box it reaches (SDL's pixels): the tiles it
    // makes busy, and the rects it is drawn in.
    struct Piece {
        const SpriteRenderer* sprite;
        float x0, y0, x1, y1;
    };
    static Piece PieceOf(const SpriteRenderer& sprite, const Camera& camera, float screenHeight);
    void DrawLitTiles(DrawContext& context, const Camera& camera, const std::vector<Piece>& pieces,
                      const VertexBatch& walls, const LitArea& lit);
    bool DrawsFullScreen() const {
        return compositing_ == Compositing::FullScreen || fullyLit_ ||
               !LitTileCompositor::CanDrawOn(screen_);
    }

    Compositing compositing_ = Compositing::FullScreen;
    bool fullyLit_ = false;
    int divisor_ = 1;
    SDL_Texture* light_ = nullptr;
    SDL_Surface* screen_ = nullptr;
    LitTileCompositor tiles_;
    int width_ = 0;
    int height_ = 0;
    WallMesh walls_;
};

}  // namespace platform
