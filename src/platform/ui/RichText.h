#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// A stretch of text drawn in one colour and size. `color` is empty where the text's own
// colour applies; `size` is in the same units as the base size given to the parser.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    float size = 0;
    // This run starts a new line.
    bool lineBreak = false;

    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs at line breaks and, when `readTags` is set, at the markup that
// RichTextLabel documents. Empty runs are left out, except a run that carries a line break.
std::vector<TextRun> ParseRichText(const std::string& text, float baseSize, bool readTags = true);

// A colour from "#rgb", "#rrggbb", "#rrggbbaa" or one of the plain names; empty when the
// text is none of these.
std::optional<Color> ParseColorName(const std::string& text);

}  // namespace platform
