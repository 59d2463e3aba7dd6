/*
 * Groups the runs into lines and measures them in whole pixels, then walks the lines from the top
 * down to give each piece its left edge and top. Measuring comes first because alignment depends
 * on the line widths and the total height. Vertical coordinates grow upwards, so moving down a
 * line subtracts its height.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FontLibrary.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {
struct Line {
    // widths[i] is the pixel width of pieces[i], so the two must grow together.
    std::vector<TextLayout::Piece> pieces;
    std::vector<int> widths;
    int height = 0;
    int ascent = 0;
    int width = 0;
};

// 0 for left or upper, 0.5 for centre or middle, 1 for right or lower.
float Column(Text::Alignment a) {
    // Relies on the enum's order, three columns to a row: LowerCenter is 7, so its column is 7 % 3
    // * 0.5 = 0.5 and its row 7 / 3 * 0.5 = 1.
    return (static_cast<int>(a) % 3) * 0.5f;
}
float Row(Text::Alignment a) {
    return (static_cast<int>(a) / 3) * 0.5f;
}
}  // namespace

int TextLayout::PixelSize(float size, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit)), kMinimumPixels,
                      FontLibrary::kMaxPixelSize);
}

TextLayout TextLayout::Of(FontLibrary& fonts, const Text& text, const ScreenRect& box,
                          float pixelsPerUnit) {
    TextLayout layout;
    layout.bounds = {box.x, box.y, 0, 0};
    if (text.text.empty() || pixelsPerUnit <= 0) return layout;
    const Color own = text.DrawColor();
    const int basePixels = PixelSize(text.fontSize, pixelsPerUnit);

    std::vector<Line> lines(1);
    for (const TextRun& run : ParseRichText(text.text, text.fontSize, text.ReadsTags())) {
        if (run.lineBreak) lines.emplace_back();
        if (run.text.empty()) continue;
        Piece piece{run.text, PixelSize(run.size, pixelsPerUnit), own, 0, 0};
        if (run.color) {
            // A run's colour replaces only the text's base colour, so the tint and fades still
            // apply.
            piece.color = *run.color * text.Tint();
            piece.color.a *= text.DisplayAlpha();
        }
        // Measured first, since the next line moves the piece away.
        lines.back().widths.push_back(fonts.Width(piece.text, piece.pixels));
        lines.back().pieces.push_back(std::move(piece));
    }
    float total = 0;
    int widest = 0;
    for (Line& line : lines) {
        // Starting from the base size gives a blank line its height.
        line.height = fonts.LineHeight(basePixels);
        line.ascent = fonts.Ascent(basePixels);
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            line.height = std::max(line.height, fonts.LineHeight(line.pieces[i].pixels));
            line.ascent = std::max(line.ascent, fonts.Ascent(line.pieces[i].pixels));
            line.width += line.widths[i];
        }
        widest = std::max(widest, line.width);
        total += static_cast<float>(line.height);
    }

    const float row = Row(text.alignment);
    const float column = Column(text.alignment);
    // In a box 100 high with a total of 40, middle alignment starts 30 below the box's top; a
    // total above the box's height spills out equally at both ends.
    const float top = box.Top() - (box.height - total) * row;
    float lineTop = top;
    float left = box.x + (box.width - static_cast<float>(widest)) * column;
    for (Line& line : lines) {
        float x = box.x + (box.width - static_cast<float>(line.width)) * column;
        left = std::min(left, x);
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            Piece& p = line.pieces[i];
            // Pieces of different sizes share the line's baseline.
            p.x = x;
            // With a line ascent of 30, a piece whose ascent is 20 has its top 10 lower.
            p.top = lineTop - static_cast<float>(line.ascent - fonts.Ascent(p.pixels));
            x += static_cast<float>(line.widths[i]);
            layout.pieces.push_back(std::move(p));
        }
        lineTop -= static_cast<float>(line.height);
    }
    layout.bounds = {left, top - total, static_cast<float>(widest), total};
    return layout;
}

}  // namespace platform
