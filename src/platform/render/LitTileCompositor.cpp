#include "platform/render/LitTileCompositor.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/render/AddBlend.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/SoftwareTriangles.h"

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

// One pixel's four channels, as bytes and widened.
using Pixel = std::uint8_t __attribute__((vector_size(4)));
using Channels = std::uint16_t __attribute__((vector_size(8)));

Uint8 Channel(float v) {
    return static_cast<Uint8>(math::ChannelByte(v));
}

// Stretches a row of the light across `count` screen columns: for each, the light pixel at
// columnAt[2 x] and the one at columnAt[2 x + 1] weighed by 128 - w and w (w the column's
// weight, once for each of its four channels in `weights`), each channel's sum split into its
// high bits and its lowest seven. Four columns at a time, with wider lanes where the
// processor has them (see MultiplyRow).
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void StretchRow(const std::uint32_t* light, const int* columnAt, const std::uint16_t* weights,
                int count, std::uint16_t* high, std::uint16_t* low) {
    using Wide = std::uint16_t __attribute__((vector_size(32)));
    using Four = std::uint8_t __attribute__((vector_size(16)));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        std::uint32_t left[4];
        std::uint32_t right[4];
        for (int k = 0; k < 4; ++k) {
            left[k] = light[columnAt[2 * (x + k)]];
            right[k] = light[columnAt[2 * (x + k) + 1]];
        }
        Four l;
        Four r;
        Wide w;
        std::memcpy(&l, left, sizeof l);
        std::memcpy(&r, right, sizeof r);
        std::memcpy(&w, weights + 4 * x, sizeof w);
        const Wide sum =
            __builtin_convertvector(l, Wide) * (128 - w) + __builtin_convertvector(r, Wide) * w;
        const Wide above = sum >> 7;
        const Wide rest = sum & 127;
        std::memcpy(high + 4 * x, &above, sizeof above);
        std::memcpy(low + 4 * x, &rest, sizeof rest);
    }
    for (; x < count; ++x) {
        Pixel left;
        Pixel right;
        std::memcpy(&left, light + columnAt[2 * x], sizeof left);
        std::memcpy(&right, light + columnAt[2 * x + 1], sizeof right);
        const std::uint16_t w = weights[4 * x];
        const auto away = static_cast<std::uint16_t>(128 - w);
        const Channels sum = __builtin_convertvector(left, Channels) * away +
                             __builtin_convertvector(right, Channels) * w;
        const Channels above = sum >> 7;
        const Channels rest = sum & 127;
        std::memcpy(high + 4 * x, &above, sizeof above);
        std::memcpy(low + 4 * x, &rest, sizeof rest);
    }
}

// Two light rows under a screen row, stretched across it (see Composite), and their weights
// there in 128ths.
struct RowLight {
    const std::uint16_t* highA;
    const std::uint16_t* highB;
    const std::uint16_t* lowA;
    const std::uint16_t* lowB;
    std::uint16_t keep;
    std::uint16_t take;
};

// Multiplies the `lanes` channels of a row of pixels (blue, green, red and alpha, as their
// bytes lie) by the light and adds the background, four pixels at a time. A busy rect keeps
// its geometry's alpha (the light's lane is made full); bare floor takes the light's (the
// floor's lane is full) and needs none of the pixels it covers. Where the processor has wider
// lanes than the plain build assumes, a build of this for them is taken.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void MultiplyRow(const RowLight& light, std::uint8_t* row, std::size_t lanes, bool busy,
                 const std::uint16_t floorColor[4], const std::uint16_t back[4]) {
    using Wide = std::uint16_t __attribute__((vector_size(32)));
    using Four = std::uint8_t __attribute__((vector_size(16)));
    Wide floorLanes;
    Wide backLanes;
    Wide fullAlpha{};
    for (int k = 0; k < 16; ++k) {
        floorLanes[k] = floorColor[k % 4];
        backLanes[k] = back[k % 4];
        if (k % 4 == 3) fullAlpha[k] = 255;
    }
    const std::uint16_t keep = light.keep;
    const std::uint16_t take = light.take;
    const auto four = [&](const std::uint16_t* ha, const std::uint16_t* hb, const std::uint16_t* la,
                          const std::uint16_t* lb, std::uint8_t* pixels, auto isBusy)
        __attribute__((always_inline)) {
        Wide a;
        Wide b;
        std::memcpy(&a, ha, sizeof a);
        std::memcpy(&b, hb, sizeof b);
        const Wide sum = a * keep + b * take;
        std::memcpy(&a, la, sizeof a);
        std::memcpy(&b, lb, sizeof b);
        const Wide rest = a * keep + b * take;
        Wide lit = (sum + (rest >> 7)) >> 7;
        Wide geometry = floorLanes;
        Four bytes;
        if constexpr (decltype(isBusy)::value) {
            std::memcpy(&bytes, pixels, sizeof bytes);
            geometry = __builtin_convertvector(bytes, Wide);
            lit |= fullAlpha;
        }
        const Wide product = lit * geometry;
        Wide out = ((product + 1 + (product >> 8)) >> 8) + backLanes;
        out = out > 255 ? Wide{} + 255 : out;
        bytes = __builtin_convertvector(out, Four);
        std::memcpy(pixels, &bytes, sizeof bytes);
    };
    const std::size_t body = lanes - lanes % 16;
    const auto run = [&](auto isBusy) __attribute__((always_inline)) {
        for (std::size_t i = 0; i < body; i += 16)
            four(light.highA + i, light.highB + i, light.lowA + i, light.lowB + i, row + i, isBusy);
        if (body == lanes) return;
        // The last pixels, fewer than four, through the same lanes padded out.
        const std::size_t left = lanes - body;
        std::uint16_t tail[4][16] = {};
        std::uint8_t pixels[16] = {};
        std::memcpy(tail[0], light.highA + body, left * 2);
        std::memcpy(tail[1], light.highB + body, left * 2);
        std::memcpy(tail[2], light.lowA + body, left * 2);
        std::memcpy(tail[3], light.lowB + body, left * 2);
        std::memcpy(pixels, row + body, left);
        four(tail[0], tail[1], tail[2], tail[3], pixels, isBusy);
        std::memcpy(row + body, pixels, left);
    };
    if (busy)
        run(std::true_type{});
    else
        run(std::false_type{});
}

// The box that a triangle's bounds must reach for it to be drawn in a rect.
struct Box {
    float x0, y0, x1, y1;
};

constexpr unsigned kBoundsLanes = 8;

// Bit k set for each of the kBoundsLanes triangles from `left`, `top`, `right` and `bottom`
// whose bounds reach `box`; a bound that is not a number fails no test, and so reaches it.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
unsigned
Reaching(const Box& box, const float* left, const float* top, const float* right,
         const float* bottom) {
    using Lanes = float __attribute__((vector_size(kBoundsLanes * 4)));
    using Mask = std::int32_t __attribute__((vector_size(kBoundsLanes * 4)));
    Lanes x0;
    Lanes y0;
    Lanes x1;
    Lanes y1;
    std::memcpy(&x0, left, sizeof x0);
    std::memcpy(&y0, top, sizeof y0);
    std::memcpy(&x1, right, sizeof x1);
    std::memcpy(&y1, bottom, sizeof y1);
    const Mask away = (x1 < box.x0) | (x0 > box.x1) | (y1 < box.y0) | (y0 > box.y1);
    unsigned reach = 0;
    for (unsigned k = 0; k < kBoundsLanes; ++k)
        if (away[k] == 0) reach |= 1u << k;
    return reach;
}

}  // namespace

void LitTileCompositor::BoundsOf(const std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices) {
    const std::size_t triangles = indices.size() / 3;
    const std::size_t padded = (triangles + kBoundsLanes - 1) / kBoundsLanes * kBoundsLanes;
    constexpr float kFar = std::numeric_limits<float>::infinity();
    left_.assign(padded, kFar);
    top_.assign(padded, kFar);
    right_.assign(padded, -kFar);
    bottom_.assign(padded, -kFar);
    for (std::size_t t = 0; t < triangles; ++t) {
        const SDL_FPoint& a = vertices[indices[3 * t]].position;
        const SDL_FPoint& b = vertices[indices[3 * t + 1]].position;
        const SDL_FPoint& c = vertices[indices[3 * t + 2]].position;
        left_[t] = std::min({a.x, b.x, c.x});
        top_[t] = std::min({a.y, b.y, c.y});
        right_[t] = std::max({a.x, b.x, c.x});
        bottom_[t] = std::max({a.y, b.y, c.y});
    }
}

void LitTileCompositor::TrianglesIn(const std::vector<int>& indices, const LitArea::Rect& rect) {
    indices_.clear();
    const auto x0 = static_cast<float>(rect.x);
    const auto y0 = static_cast<float>(rect.y);
    const auto x1 = static_cast<float>(rect.x + rect.width);
    const auto y1 = static_cast<float>(rect.y + rect.height);
    const Box near{x0 - 1, y0 - 1, x1 + 1, y1 + 1};
    for (std::size_t t = 0; t < left_.size(); t += kBoundsLanes) {
        const unsigned reach = Reaching(near, left_.data() + t, top_.data() + t, right_.data() + t,
                                        bottom_.data() + t);
        for (unsigned left = reach; left != 0; left &= left - 1) {
            const std::size_t i = 3 * (t + static_cast<unsigned>(std::countr_zero(left)));
            indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
        }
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
                     SoftwareTriangles::CanFill(*frame.walls, *frame.wallIndices);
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
            SoftwareTriangles::Fill(screen, clip, *frame.walls, indices_);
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
    columnWeight_.resize(static_cast<std::size_t>(screen->w) * 4);
    for (int x = 0; x < screen->w; ++x) {
        int weight = 0;
        Sample(across, width, x, columnAt_[2 * x], columnAt_[2 * x + 1], weight);
        std::fill_n(columnWeight_.begin() + 4 * x, 4, static_cast<std::uint16_t>(weight));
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
        StretchRow(light, columnAt_.data() + 2 * r.x, columnWeight_.data() + 4 * r.x, r.width, high,
                   low);
    }
    const std::uint16_t floorColor[4] = {Channel(frame.floor.b), Channel(frame.floor.g),
                                         Channel(frame.floor.r), 255};
    const std::uint16_t back[4] = {Channel(frame.background.b), Channel(frame.background.g),
                                   Channel(frame.background.r), 0};
    for (int y = r.y; y < r.y + r.height; ++y) {
        int at = 0;
        int next = 0;
        Sample(down, lightHeight_, y, at, next, weight);
        const RowLight light{
            high_.data() + lanes * (at - first),      high_.data() + lanes * (next - first),
            low_.data() + lanes * (at - first),       low_.data() + lanes * (next - first),
            static_cast<std::uint16_t>(128 - weight), static_cast<std::uint16_t>(weight)};
        MultiplyRow(
            light,
            reinterpret_cast<std::uint8_t*>(pixels + static_cast<std::size_t>(y) * pitch + r.x),
            lanes, r.busy, floorColor, back);
    }
}

}  // namespace platform
