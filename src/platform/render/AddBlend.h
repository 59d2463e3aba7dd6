#pragma once

#include <cstdint>

namespace platform {

// The software renderer's additive blend done many pixels at a time on 32-bit pixels (alpha
// highest, then red, green and blue): colour times alpha, each product divided by 255 and
// rounded down, added to the pixel's colour and saturated there; the pixel's alpha stays.
class AddBlend {
  public:
    // Adds colour (r, g, b) to `count` pixels, faded at pixel i by `alphas[i]` times `a`
    // (itself divided by 255 and rounded down) as the renderer fades a tinted texture's texels.
    static void Tinted(std::uint32_t* pixels, const std::uint8_t* alphas, int count, std::uint8_t r,
                       std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Adds colour (r, g, b) times alpha `a`, all 0 to 255, to one pixel.
    static void One(std::uint32_t& pixel, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                    std::uint32_t a) {
        const std::uint32_t p = pixel;
        r = Min255(((p >> 16) & 0xff) + r * a / 255);
        g = Min255(((p >> 8) & 0xff) + g * a / 255);
        b = Min255((p & 0xff) + b * a / 255);
        pixel = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
    }

  private:
    static std::uint32_t Min255(std::uint32_t v) { return v < 255 ? v : 255; }
};

}  // namespace platform
