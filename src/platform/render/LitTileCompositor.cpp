#include "platform/render/LitTileCompositor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/render/AddBlend.h"
#include "platform/render/OpaqueTriangles.h"
#include "platform/render/PictureLibrary.h"

namespace platform {
namespace {
// The renderer's linear stretch samples the source in 16.16 fixed point and weighs
// neighbours in 128ths; where a destination pixel falls before the first source pixel or
// past the last but one, it takes the rim pixel as it is.
struct Sampling {
    int start = 0;
    int step = 0;
};

Sampling SamplingOf(int sourcePixels, int targetPixels) {
    Sampling s;
    s.step = static_cast<int>((static_cast<std::int64_t>(sourcePixels) << 16) / targetPixels);
    // The first target pixel's centre in source pixels, rounded as the renderer rounds it.
    const std::int64_t centre = (static_cast<std::int64_t>(s.step) * 0x8000 + 0x8000) >> 16;
    s.start = static_cast<int>(centre) - 0x8000;
    return s;
}

// The source pixel at or left of target pixel `i`, the one right of it and its weight.
void Sample(const Sampling& s, int sourcePixels, int i, int& at, int& next, int& weight) {
    const int p = s.start + i * s.step;
    if (p < 0) {
        at = next = 0;
        weight = 0;
        return;
    }
    at = p >> 16;
    if (at > sourcePixels - 2) {
        at = next = sourcePixels - 1;
        weight = 0;
        return;
    }
    next = at + 1;
    weight = (p >> 9) & 127;
}

// Eight 16-bit channels: two pixels.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));
// One pixel's four channels, as bytes and widened.
using Pixel = std::uint8_t __attribute__((vector_size(4)));
using Channels = std::uint16_t __attribute__((vector_size(8)));

Lanes Load(const std::uint16_t* at) {
    Lanes v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255));
}

}  // namespace

void LitTileCompositor::BoundsOf(const std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices) {
    bounds_.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_FPoint& a = vertices[indices[i]].position;
        const SDL_FPoint& b = vertices[indices[i + 1]].position;
        const SDL_FPoint& c = vertices[indices[i + 2]].position;
        bounds_.push_back({std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                           std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})});
    }
}

void LitTileCompositor::TrianglesIn(const std::vector<int>& indices, const LitArea::Rect& rect) {
    indices_.clear();
    const auto x0 = static_cast<float>(rect.x);
    const auto y0 = static_cast<float>(rect.y);
    const auto x1 = static_cast<float>(rect.x + rect.width);
    const auto y1 = static_cast<float>(rect.y + rect.height);
    for (std::size_t t = 0; t < bounds_.size(); ++t) {
        const Bounds& b = bounds_[t];
        if (b.x1 < x0 - 1 || b.x0 > x1 + 1 || b.y1 < y0 - 1 || b.y0 > y1 + 1) continue;
        indices_.insert(indices_.end(), {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
    }
}

void LitTileCompositor::AddDisc(int x, int y, int diameter, std::uint8_t r, std::uint8_t g,
                                std::uint8_t b, std::uint8_t a) {
    discs_.push_back({x, y, diameter, r, g, b, a});
}

void LitTileCompositor::AddDiscs(PictureLibrary& pictures) {
    for (const Disc& d : discs_) {
        const std::vector<std::uint8_t>& alpha = pictures.SoftDiscAlphas(d.diameter);
        const int x0 = std::max(d.x, 0);
        const int y0 = std::max(d.y, 0);
        const int x1 = std::min(d.x + d.diameter, lightWidth_);
        const int y1 = std::min(d.y + d.diameter, lightHeight_);
        for (int y = y0; y < y1; ++y) {
            AddBlend::Tinted(light_.data() + static_cast<std::size_t>(y) * lightWidth_ + x0,
                             alpha.data() + (y - d.y) * d.diameter + (x0 - d.x), x1 - x0, d.r, d.g,
                             d.b, d.a);
        }
    }
    discs_.clear();
}

bool LitTileCompositor::CanDrawOn(const SDL_Surface* screen) {
    return screen && screen->pixels && screen->format &&
           (screen->format->format == SDL_PIXELFORMAT_ARGB8888 ||
            screen->format->format == SDL_PIXELFORMAT_RGB888);
}

bool LitTileCompositor::Draw(const Frame& frame, const std::vector<LitArea::Rect>& rects) {
    SDL_Renderer* renderer = frame.renderer;
    int width = 0;
    int height = 0;
    if (!CanDrawOn(frame.screen) || !frame.pictures ||
        SDL_QueryTexture(frame.light, nullptr, nullptr, &width, &height) != 0) {
        discs_.clear();
        return false;
    }
    light_.resize(static_cast<std::size_t>(width) * height);
    SDL_SetRenderTarget(renderer, frame.light);
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           light_.data(), width * 4) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    if (!read) {
        discs_.clear();
        return false;
    }
    lightWidth_ = width;
    lightHeight_ = height;
    AddDiscs(*frame.pictures);

    // The geometry of busy tiles goes straight on the screen; the floor of the others is a
    // constant the multiply takes as it is.
    const bool own = frame.walls && frame.wallIndices &&
                     OpaqueTriangles::CanFill(*frame.walls, *frame.wallIndices);
    if (frame.walls && frame.wallIndices) BoundsOf(*frame.walls, *frame.wallIndices);
    if (own) {
        // Plain fills of opaque colours, done on the pixels as the renderer would do them.
        SDL_RenderFlush(renderer);
        SDL_Surface* screen = frame.screen;
        if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
        const Uint32 floorColor = SDL_MapRGBA(screen->format, Channel(frame.floor.r),
                                              Channel(frame.floor.g), Channel(frame.floor.b), 255);
        // The renderer keeps its own clip on the surface and sets it again only when it
        // changes its mind, so it gets back what it left.
        SDL_Rect rendererClip;
        SDL_GetClipRect(screen, &rendererClip);
        SDL_SetClipRect(screen, nullptr);
        for (const LitArea::Rect& r : rects) {
            if (!r.busy) continue;
            const SDL_Rect clip{r.x, r.y, r.width, r.height};
            SDL_FillRect(screen, &clip, floorColor);
            TrianglesIn(*frame.wallIndices, r);
            OpaqueTriangles::Fill(screen, clip, *frame.walls, indices_);
        }
        SDL_SetClipRect(screen, &rendererClip);
        if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    }
    for (const LitArea::Rect& r : rects) {
        if (!r.busy || own) continue;
        const SDL_Rect clip{r.x, r.y, r.width, r.height};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Channel(frame.floor.r), Channel(frame.floor.g),
                               Channel(frame.floor.b), 255);
        SDL_RenderFillRect(renderer, &clip);
        if (frame.walls && frame.wallIndices) {
            TrianglesIn(*frame.wallIndices, r);
            if (!indices_.empty()) {
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_RenderGeometry(renderer, nullptr, frame.walls->data(),
                                   static_cast<int>(frame.walls->size()), indices_.data(),
                                   static_cast<int>(indices_.size()));
            }
        }
    }
    // Over all the walls, so a piece that spans several rects may be drawn once across them.
    SDL_RenderSetClipRect(renderer, nullptr);
    if (frame.drawGeometry) frame.drawGeometry(rects);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderFlush(renderer);

    SDL_Surface* screen = frame.screen;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
    // Columns of the light under each screen column, as the stretch of the whole buffer over
    // `divisor` times its size takes them.
    const Sampling across = SamplingOf(width, width * frame.divisor);
    columnAt_.resize(static_cast<std::size_t>(screen->w) * 2);
    columnWeight_.resize(screen->w);
    for (int x = 0; x < screen->w; ++x) {
        Sample(across, width, x, columnAt_[2 * x], columnAt_[2 * x + 1], columnWeight_[x]);
    }
    for (const LitArea::Rect& r : rects) {
        const int x0 = std::max(r.x, 0);
        const int y0 = std::max(r.y, 0);
        const int x1 = std::min(r.x + r.width, screen->w);
        const int y1 = std::min(r.y + r.height, screen->h);
        if (x0 >= x1 || y0 >= y1) continue;
        Composite(frame, {x0, y0, x1 - x0, y1 - y0, r.busy},
                  static_cast<std::uint32_t*>(screen->pixels), screen->pitch / 4);
    }
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    return true;
}

void LitTileCompositor::Composite(const Frame& frame, const LitArea::Rect& r, std::uint32_t* pixels,
                                  int pitch) {
    const Sampling down = SamplingOf(lightHeight_, lightHeight_ * frame.divisor);
    int first = 0;
    int unused = 0;
    int last = 0;
    int weight = 0;
    Sample(down, lightHeight_, r.y, first, unused, weight);
    Sample(down, lightHeight_, r.y + r.height - 1, unused, last, weight);
    // The light rows under the rect stretched across it once, channels apart, each channel's
    // sum of weighed neighbours split into its high bits and its lowest seven: the stretch
    // divides only after weighing rows too, and so every sum then fits in 16 bits.
    const std::size_t lanes = static_cast<std::size_t>(r.width) * 4;
    high_.resize(lanes * (last - first + 1));
    low_.resize(high_.size());
    for (int row = first; row <= last; ++row) {
        const std::uint32_t* light = light_.data() + static_cast<std::size_t>(row) * lightWidth_;
        std::uint16_t* high = high_.data() + lanes * (row - first);
        std::uint16_t* low = low_.data() + lanes * (row - first);
        for (int x = 0; x < r.width; ++x) {
            Pixel left;
            Pixel right;
            std::memcpy(&left, light + columnAt_[2 * (r.x + x)], sizeof left);
            std::memcpy(&right, light + columnAt_[2 * (r.x + x) + 1], sizeof right);
            const auto w = static_cast<std::uint16_t>(columnWeight_[r.x + x]);
            const auto away = static_cast<std::uint16_t>(128 - w);
            const Channels sum = __builtin_convertvector(left, Channels) * away +
                                 __builtin_convertvector(right, Channels) * w;
            const Channels above = sum >> 7;
            const Channels rest = sum & 127;
            std::memcpy(high + 4 * x, &above, sizeof above);
            std::memcpy(low + 4 * x, &rest, sizeof rest);
        }
    }
    // Two pixels at a time, their channels in the order of a pixel's bytes: blue, green, red,
    // alpha. A busy rect keeps its geometry's alpha (the light's lane is made full), bare floor
    // takes the light's (the floor's lane is full).
    const std::uint16_t fb = Channel(frame.floor.b);
    const std::uint16_t fg = Channel(frame.floor.g);
    const std::uint16_t fr = Channel(frame.floor.r);
    const std::uint16_t bb = Channel(frame.background.b);
    const std::uint16_t bg = Channel(frame.background.g);
    const std::uint16_t br = Channel(frame.background.r);
    const Lanes floorColor{fb, fg, fr, 255, fb, fg, fr, 255};
    const Lanes back{bb, bg, br, 0, bb, bg, br, 0};
    const Lanes fullAlpha{0, 0, 0, 255, 0, 0, 0, 255};
    for (int y = r.y; y < r.y + r.height; ++y) {
        int at = 0;
        int next = 0;
        Sample(down, lightHeight_, y, at, next, weight);
        const auto take = static_cast<std::uint16_t>(weight);
        const auto keep = static_cast<std::uint16_t>(128 - weight);
        const std::uint16_t* highA = high_.data() + lanes * (at - first);
        const std::uint16_t* highB = high_.data() + lanes * (next - first);
        const std::uint16_t* lowA = low_.data() + lanes * (at - first);
        const std::uint16_t* lowB = low_.data() + lanes * (next - first);
        auto* row =
            reinterpret_cast<std::uint8_t*>(pixels + static_cast<std::size_t>(y) * pitch + r.x);
        const auto pair = [&](const std::uint16_t* ha, const std::uint16_t* hb,
                              const std::uint16_t* la, const std::uint16_t* lb, Bytes& pixels,
                              auto busy) {
            const Lanes sum = Load(ha) * keep + Load(hb) * take;
            const Lanes rest = Load(la) * keep + Load(lb) * take;
            Lanes light = (sum + (rest >> 7)) >> 7;
            Lanes geometry = floorColor;
            if constexpr (decltype(busy)::value) {
                geometry = __builtin_convertvector(pixels, Lanes);
                light |= fullAlpha;
            }
            const Lanes product = light * geometry;
            Lanes out = ((product + 1 + (product >> 8)) >> 8) + back;
            out = out > 255 ? Lanes{} + 255 : out;
            pixels = __builtin_convertvector(out, Bytes);
        };
        const std::size_t pairs = lanes - lanes % 8;
        Bytes two{};
        // Bare floor needs none of the pixels it covers.
        const auto run = [&](auto busy) {
            for (std::size_t i = 0; i < pairs; i += 8) {
                if constexpr (decltype(busy)::value) std::memcpy(&two, row + i, sizeof two);
                pair(highA + i, highB + i, lowA + i, lowB + i, two, busy);
                std::memcpy(row + i, &two, sizeof two);
            }
        };
        if (r.busy)
            run(std::true_type{});
        else
            run(std::false_type{});
        if (pairs < lanes) {
            // The last pixel of an odd width, twice over in one pair.
            std::uint16_t tail[4][8];
            for (int k = 0; k < 8; ++k) {
                tail[0][k] = highA[pairs + k % 4];
                tail[1][k] = highB[pairs + k % 4];
                tail[2][k] = lowA[pairs + k % 4];
                tail[3][k] = lowB[pairs + k % 4];
            }
            std::memcpy(&two, row + pairs, 4);
            std::memcpy(reinterpret_cast<std::uint8_t*>(&two) + 4, row + pairs, 4);
            if (r.busy)
                pair(tail[0], tail[1], tail[2], tail[3], two, std::true_type{});
            else
                pair(tail[0], tail[1], tail[2], tail[3], two, std::false_type{});
            std::memcpy(row + pairs, &two, 4);
        }
    }
}

}  // namespace platform
