#include "platform/render/AddBlend.h"

#include <cstring>

namespace platform {
namespace {
// Eight 16-bit lanes: two pixels' channels in the order of their bytes (blue, green, red,
// alpha).
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

// v / 255 rounded down, exact for every v up to 255 * 255.
Lanes Div255(Lanes v) {
    return (v + 1 + (v >> 8)) >> 8;
}
}  // namespace

void AddBlend::Tinted(std::uint32_t* pixels, const std::uint8_t* alphas, int count, std::uint8_t r,
                      std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const Lanes tint{b, g, r, 0, b, g, r, 0};
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        const std::uint8_t a0 = alphas[i];
        const std::uint8_t a1 = alphas[i + 1];
        // Wholly clear texels add nothing, and most of a soft disc's corners are clear.
        if ((a0 | a1) == 0) continue;
        const Lanes alpha{a0, a0, a0, a0, a1, a1, a1, a1};
        const Lanes faded = Div255(tint * Div255(alpha * a));
        Bytes bytes;
        std::memcpy(&bytes, pixels + i, sizeof bytes);
        Lanes sum = __builtin_convertvector(bytes, Lanes) + faded;
        sum = sum > 255 ? Lanes{} + 255 : sum;
        bytes = __builtin_convertvector(sum, Bytes);
        std::memcpy(pixels + i, &bytes, sizeof bytes);
    }
    for (; i < count; ++i) One(pixels[i], r, g, b, alphas[i] * a / 255u);
}

}  // namespace platform
