#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Camera;
class Scene;
struct DrawContext;

// Draws the world as the camera sees it, in this order:
//  1. level geometry (the geometry providers' shapes, then sprites marked as geometry) into
//     an off-screen geometry buffer;
//  2. a soft disc around every light point, added up in an off-screen light buffer;
//  3. the light buffer multiplied over the geometry buffer, which is then added to the screen:
//     geometry shows only where light reaches it;
//  4. the light points' own glow;
//  5. the other sprites, in rising sorting order;
//  6. texts outside any canvas, as labels in the world.
class WorldPass {
  public:
    WorldPass() = default;
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;
    ~WorldPass();

    void Draw(DrawContext& context, const Scene& scene, const Camera& camera);

    // The light buffer has this many times fewer pixels across and down than the screen.
    static constexpr int kLightBufferDivisor = 4;

  private:
    bool EnsureBuffers(SDL_Renderer* renderer, int width, int height);

    SDL_Texture* geometry_ = nullptr;
    SDL_Texture* light_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
