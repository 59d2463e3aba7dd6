#include "platform/ui/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/DrawContext.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Painter.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {
struct Piece {
    std::string text;
    int pixels = 0;
    Color color;
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int height = 0;
    int ascent = 0;
    int width = 0;
};

int Pixels(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, FontLibrary::kMaxPixelSize);
}

// 0 for left or upper, 0.5 for centre or middle, 1 for right or lower.
float Column(Text::Alignment a) {
    return (static_cast<int>(a) % 3) * 0.5f;
}
float Row(Text::Alignment a) {
    return (static_cast<int>(a) / 3) * 0.5f;
}
}  // namespace

void TextPainter::Draw(DrawContext& context, const Text& text, const ScreenRect& box,
                       float pixelsPerUnit) {
    if (text.text.empty() || pixelsPerUnit <= 0) return;
    const Color own = text.DrawColor();
    if (own.a <= 0) return;
    FontLibrary& fonts = context.fonts;
    const int basePixels = Pixels(text.fontSize * pixelsPerUnit);

    std::vector<Line> lines(1);
    for (const TextRun& run : ParseRichText(text.text, text.fontSize, text.ReadsTags())) {
        if (run.lineBreak) lines.emplace_back();
        if (run.text.empty()) continue;
        Piece piece{run.text, Pixels(run.size * pixelsPerUnit), own, 0};
        if (run.color) {
            piece.color = *run.color * text.Tint();
            piece.color.a *= text.DisplayAlpha();
        }
        piece.width = fonts.Width(piece.text, piece.pixels);
        lines.back().pieces.push_back(std::move(piece));
    }
    float total = 0;
    for (Line& line : lines) {
        line.height = fonts.LineHeight(basePixels);
        line.ascent = fonts.Ascent(basePixels);
        for (const Piece& p : line.pieces) {
            line.height = std::max(line.height, fonts.LineHeight(p.pixels));
            line.ascent = std::max(line.ascent, fonts.Ascent(p.pixels));
            line.width += p.width;
        }
        total += static_cast<float>(line.height);
    }

    const float row = Row(text.alignment);
    const float column = Column(text.alignment);
    float top = box.Top() - (box.height - total) * row;
    for (const Line& line : lines) {
        float x = box.x + (box.width - static_cast<float>(line.width)) * column;
        for (const Piece& p : line.pieces) {
            const FontLibrary::TextImage image = fonts.Render(p.text, p.pixels);
            // Pieces of different sizes share the line's baseline.
            const float pieceTop = top - static_cast<float>(line.ascent - fonts.Ascent(p.pixels));
            const ScreenRect at{std::round(x),
                                std::round(pieceTop) - static_cast<float>(image.height),
                                static_cast<float>(image.width), static_cast<float>(image.height)};
            context.painter.SetBlend(Painter::Blend::Alpha);
            context.painter.DrawTexture(image.texture, at, p.color);
            x += static_cast<float>(p.width);
        }
        top -= static_cast<float>(line.height);
    }
}

}  // namespace platform
