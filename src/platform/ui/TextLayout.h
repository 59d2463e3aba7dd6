#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ScreenRect.h"

namespace platform {

class FontLibrary;
class Text;

// Where the pieces of a text go in a box, by its alignment; a box of no size places the text
// around one point. `pixelsPerUnit` turns the text's font size into pixels. No piece is
// smaller than kMinimumPixels, so a text stays legible on the smallest window.
struct TextLayout {
    struct Piece {
        std::string text;
        int pixels = 0;
        Color color;
        // Left edge and top of the piece's line box, in pixels.
        float x = 0;
        float top = 0;
    };

    std::vector<Piece> pieces;
    // The area the text's lines cover, whatever its alpha; of no size for an empty text.
    ScreenRect bounds;

    static constexpr int kMinimumPixels = 9;

    static TextLayout Of(FontLibrary& fonts, const Text& text, const ScreenRect& box,
                         float pixelsPerUnit);
    // The pixel size a font size is drawn at.
    static int PixelSize(float size, float pixelsPerUnit);
};

}  // namespace platform
