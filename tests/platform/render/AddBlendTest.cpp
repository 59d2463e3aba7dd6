#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/AddBlend.h"

namespace platform {
namespace {

// A tinted row, many pixels at a time, adds to each pixel what adding it alone adds: every
// texel alpha over pixels of every colour, at fades and tints from none to full, in rows of
// odd and even lengths.
TEST(AddBlend, TintedRowAddsAsPixelByPixel) {
    std::mt19937 random(11);
    std::vector<std::uint8_t> alphas(256);
    for (int i = 0; i < 256; ++i) alphas[i] = static_cast<std::uint8_t>(i);
    const std::uint8_t levels[] = {0, 1, 127, 128, 254, 255};
    for (std::uint8_t fade : levels) {
        for (std::uint8_t tint : levels) {
            for (int count : {255, 256}) {
                std::vector<std::uint32_t> row(count);
                for (auto& p : row) p = static_cast<std::uint32_t>(random());
                std::vector<std::uint32_t> one = row;
                const auto r = static_cast<std::uint8_t>(tint);
                const auto g = static_cast<std::uint8_t>(255 - tint);
                const auto b = static_cast<std::uint8_t>(random());
                AddBlend::Tinted(row.data(), alphas.data(), count, r, g, b, fade);
                for (int i = 0; i < count; ++i) {
                    AddBlend::One(one[i], r, g, b, alphas[i] * fade / 255u);
                    ASSERT_EQ(row[i], one[i]) << "alpha " << i << " fade " << int{fade};
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform
