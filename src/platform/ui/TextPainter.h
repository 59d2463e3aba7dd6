#pragma once

#include "platform/render/ScreenRect.h"

namespace platform {

struct DrawContext;
class Text;

// Lays a text out in a box by its alignment and draws it; a box of no size places the text
// around one point. `pixelsPerUnit` turns the text's font size into pixels.
class TextPainter {
  public:
    static void Draw(DrawContext& context, const Text& text, const ScreenRect& box,
                     float pixelsPerUnit);
};

}  // namespace platform
