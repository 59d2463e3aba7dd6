#include "platform/render/AddBlend.h"

#include <cstring>

namespace platform {

// Four pixels at a time, with wider lanes where the processor has them than the plain build
// assumes.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddBlend::Tinted(std::uint32_t* pixels, const std::uint8_t* alphas, int count,
                      std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    using Wide = std::uint16_t __attribute__((vector_size(32)));
    using Four = std::uint8_t __attribute__((vector_size(16)));
    const Wide tint{b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const std::uint16_t a0 = alphas[i];
        const std::uint16_t a1 = alphas[i + 1];
        const std::uint16_t a2 = alphas[i + 2];
        const std::uint16_t a3 = alphas[i + 3];
        // Wholly clear texels add nothing, and most of a soft disc's corners are clear.
        if ((a0 | a1 | a2 | a3) == 0) continue;
        // v / 255 rounded down, exact for every v up to 255 * 255.
        Wide v = Wide{a0, a0, a0, a0, a1, a1, a1, a1, a2, a2, a2, a2, a3, a3, a3, a3} * a;
        const Wide alpha = (v + 1 + (v >> 8)) >> 8;
        v = tint * alpha;
        const Wide faded = (v + 1 + (v >> 8)) >> 8;
        Four bytes;
        std::memcpy(&bytes, pixels + i, sizeof bytes);
        Wide sum = __builtin_convertvector(bytes, Wide) + faded;
        sum = sum > 255 ? Wide{} + 255 : sum;
        bytes = __builtin_convertvector(sum, Four);
        std::memcpy(pixels + i, &bytes, sizeof bytes);
    }
    for (; i < count; ++i) One(pixels[i], r, g, b, alphas[i] * a / 255u);
}

}  // namespace platform
