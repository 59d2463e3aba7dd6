#pragma once

#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace platform {

// Draws a picture, or a plain box or disc, centred on its object, in world space. `size` is
// the full size in world units before the object's scale; the object's rotation turns it.
// Renderers draw in rising `sortingOrder`, ties in scene order. A renderer marked `geometry`
// belongs to the level: it shows only where lights reach it, like the level's colliders;
// others draw above the lit world as they are. Switched off (SetEnabled(false)) it draws
// nothing.
class SpriteRenderer : public Component {
  public:
    enum class Shape { Box, Circle };

    // Picture name in assets/pictures without ".png"; empty draws `shape` in `color`.
    std::string sprite;
    Shape shape = Shape::Box;
    Color color = Color::White();
    Vector2 size{1, 1};
    int sortingOrder = 0;
    bool geometry = false;

    static void Describe(ClassBuilder<SpriteRenderer>& d);
};

template <>
struct EnumNames<SpriteRenderer::Shape> {
    static constexpr std::pair<const char*, SpriteRenderer::Shape> kNames[] = {
        {"Box", SpriteRenderer::Shape::Box},
        {"Circle", SpriteRenderer::Shape::Circle},
    };
};

}  // namespace platform
