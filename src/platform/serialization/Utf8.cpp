/*
 * Walks the text one sequence at a time: SequenceLength decodes and checks the sequence at an
 * index, and FindInvalid steps on by its length until it gets 0 or reaches the end.
 */
#include "platform/serialization/Utf8.h"

#include <cstdint>

namespace platform {
namespace {

// Length of the well-formed sequence starting at text[i], or 0.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // The text ends inside the sequence; checking here keeps the loop below within bounds.
    if (i + length > text.size()) {
        return 0;
    }
    // For E2 82 AC the lead leaves 2, then 2 << 6 | 2 gives 0x82, and 0x82 << 6 | 0x2C gives
    // U+20AC.
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Indexed by length. C0 80 decodes to 0, below the 0x80 a two-byte form must reach, so it is
    // overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::size_t Utf8::FindInvalid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t step = SequenceLength(text, i);
        if (step == 0) {
            return i;
        }
        i += step;
    }
    return kValid;
}

}  // namespace platform
