#pragma once

namespace platform {

struct DrawContext;
class Scene;

// Draws the screen-space interface of a scene: every active canvas in its order, and below
// each the enabled images and texts of active objects in hierarchy order.
class UiPass {
  public:
    static void Draw(DrawContext& context, const Scene& scene);
};

}  // namespace platform
