/*
 * Skips a text whose own draw colour has no alpha; otherwise lays it out and paints each piece as
 * one alpha-blended image.
 */
#include "platform/ui/TextPainter.h"

#include <cmath>

#include "platform/render/DrawContext.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Painter.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace platform {

void TextPainter::Draw(DrawContext& context, const Text& text, const ScreenRect& box,
                       float pixelsPerUnit) {
    if (text.DrawColor().a <= 0) return;
    const TextLayout layout = TextLayout::Of(context.fonts, text, box, pixelsPerUnit);
    context.painter.SetBlend(Painter::Blend::Alpha);
    for (const TextLayout::Piece& p : layout.pieces) {
        const FontLibrary::TextImage image = context.fonts.Render(p.text, p.pixels);
        // The rectangle starts at its lower edge, so the image height is taken off the piece's
        // top. Rounding keeps the image on whole pixels, which avoids blurred glyphs.
        const ScreenRect at{std::round(p.x), std::round(p.top) - static_cast<float>(image.height),
                            static_cast<float>(image.width), static_cast<float>(image.height)};
        context.painter.DrawTexture(image.texture, at, p.color);
    }
}

}  // namespace platform
