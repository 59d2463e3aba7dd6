#pragma once

#include "platform/render/ScreenRect.h"

namespace platform {

struct DrawContext;
class Text;

// Draws a text where TextLayout puts it in a box.
class TextPainter {
  public:
    static void Draw(DrawContext& context, const Text& text, const ScreenRect& box,
                     float pixelsPerUnit);
};

}  // namespace platform
