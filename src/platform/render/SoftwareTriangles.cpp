#include "platform/render/SoftwareTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
// Eight 16-bit lanes: two pixels' channels in the order of their bytes.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void FillSpan(std::uint32_t* row, int from, int to, std::uint32_t color) {
    for (int x = from; x < to; ++x) row[x] = color;
}

// Rounds a / b towards minus infinity, b positive.
long long FloorDiv(long long a, long long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

struct Point {
    long long x, y;
};

// Whether edge a-b is a top or a left one of a triangle wound as `clockwise` says, rows
// running downwards.
bool TopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

long long Cross(Point a, Point b, long long x, long long y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Calls span(row, from, to) for the pixels of every row of triangle a-b-c that the renderer
// covers inside `clip`, `row` the row's first pixel.
template <class Span>
void Cover(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex& va, const SDL_Vertex& vb,
           const SDL_Vertex& vc, Span span) {
    // Corners in half pixels, so a pixel's centre is a whole number too.
    const auto half = [](const SDL_Vertex& v) {
        return Point{static_cast<long long>(static_cast<int>(v.position.x)) * 2,
                     static_cast<long long>(static_cast<int>(v.position.y)) * 2};
    };
    const Point a = half(va);
    const Point b = half(vb);
    const Point c = half(vc);
    const long long area = Cross(a, b, c.x, c.y);
    if (area == 0) return;
    const long long minX = std::min({a.x, b.x, c.x});
    const long long minY = std::min({a.y, b.y, c.y});
    const long long maxX = std::max({a.x, b.x, c.x});
    const long long maxY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(static_cast<int>(minX / 2), clip.x);
    const int y0 = std::max(static_cast<int>(minY / 2), clip.y);
    const int x1 = std::min(static_cast<int>(minX / 2 + (maxX - minX) / 2), clip.x + clip.w);
    const int y1 = std::min(static_cast<int>(minY / 2 + (maxY - minY) / 2), clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    const bool clockwise = area > 0;
    const long long sign = clockwise ? 1 : -1;
    const Point edges[3][2] = {{b, c}, {c, a}, {a, b}};
    // Each edge's value at the first pixel's centre of a row and its steps across and down,
    // positive inside; and the least value inside (one more off a top or left edge).
    long long at[3];
    long long across[3];
    long long down[3];
    long long least[3];
    for (int k = 0; k < 3; ++k) {
        const Point p = edges[k][0];
        const Point q = edges[k][1];
        at[k] = sign * Cross(p, q, 2LL * x0 + 1, 2LL * y0 + 1);
        across[k] = sign * -(q.y - p.y) * 2;
        down[k] = sign * (q.x - p.x) * 2;
        least[k] = TopLeft(p, q, clockwise) ? 0 : 1;
    }
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = y0; y < y1; ++y) {
        long long from = 0;
        long long to = x1 - x0;
        for (int k = 0; k < 3 && from < to; ++k) {
            // The first (or last) step along the row where at + step * across >= least.
            const long long need = least[k] - at[k];
            if (across[k] > 0)
                from = std::max(from, -FloorDiv(-need, across[k]));
            else if (across[k] < 0)
                to = std::min(to, FloorDiv(-need, -across[k]) + 1);
            else if (need > 0)
                to = from;
        }
        if (from < to) {
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) *
                                                                      surface->pitch);
            span(row, x0 + static_cast<int>(from), x0 + static_cast<int>(to));
        }
        for (int k = 0; k < 3; ++k) at[k] += down[k];
    }
}

void FillRect(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex& topLeft,
              const SDL_Vertex& bottomRight) {
    const float x = topLeft.position.x;
    const float y = topLeft.position.y;
    const float w = bottomRight.position.x - x;
    const float h = bottomRight.position.y - y;
    // A rectangle of no size fills nothing, however its size would be cut to whole pixels.
    if (w == 0 || h == 0) return;
    SDL_Rect r{static_cast<int>(x), static_cast<int>(y), std::max(static_cast<int>(w), 1),
               std::max(static_cast<int>(h), 1)};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &clip, &cut)) return;
    const std::uint32_t color = SDL_MapRGBA(surface->format, topLeft.color.r, topLeft.color.g,
                                            topLeft.color.b, topLeft.color.a);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = cut.y; row < cut.y + cut.h; ++row) {
        FillSpan(reinterpret_cast<std::uint32_t*>(pixels +
                                                  static_cast<std::size_t>(row) * surface->pitch),
                 cut.x, cut.x + cut.w, color);
    }
}
// Walks the triangles of `indices` as the renderer takes them: it holds back one triangle to
// see whether the next one makes a rectangle with it (the two share two corners, the same
// indices, the top-left and the bottom-right), and calls rect(topLeft, bottomRight) for such a
// pair and triangle(a, b, c) for the others, in their order.
template <class Rect, class Triangle>
void Walk(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, Rect rect,
          Triangle triangle) {
    int held[3] = {-1, -1, -1};
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
        int shared = 0;
        for (int h : held) shared += h >= 0 && (h == k[0] || h == k[1] || h == k[2]);
        bool quad = shared == 2;
        int topLeft = -1;
        int bottomRight = -1;
        int third = -1;
        int fourth = -1;
        if (quad) {
            const SDL_FPoint& p0 = vertices[k[0]].position;
            const SDL_FPoint& p1 = vertices[k[1]].position;
            const SDL_FPoint& p2 = vertices[k[2]].position;
            if (p0.x <= p1.x && p0.y <= p1.y)
                topLeft = p0.x <= p2.x && p0.y <= p2.y ? k[0] : k[2];
            else
                topLeft = p1.x <= p2.x && p1.y <= p2.y ? k[1] : k[2];
            if (p0.x >= p1.x && p0.y >= p1.y)
                bottomRight = p0.x >= p2.x && p0.y >= p2.y ? k[0] : k[2];
            else
                bottomRight = p1.x >= p2.x && p1.y >= p2.y ? k[1] : k[2];
            for (int j : k) {
                if (j != topLeft && j != bottomRight) third = j;
            }
            for (int h : held) {
                if (h != k[0] && h != k[1] && h != k[2]) fourth = h;
            }
            const auto inHeld = [&](int j) { return j == held[0] || j == held[1] || j == held[2]; };
            quad = third >= 0 && fourth >= 0 && inHeld(topLeft) && inHeld(bottomRight);
        }
        if (quad) {
            const SDL_FPoint& a = vertices[topLeft].position;
            const SDL_FPoint& b = vertices[bottomRight].position;
            const SDL_FPoint& c = vertices[third].position;
            const SDL_FPoint& d = vertices[fourth].position;
            quad = SameColor(vertices[topLeft].color, vertices[fourth].color) &&
                   ((a.x == c.x && a.y == d.y && b.x == d.x && b.y == c.y) ||
                    (a.x == d.x && a.y == c.y && b.x == c.x && b.y == d.y));
        }
        if (quad) {
            rect(vertices[topLeft], vertices[bottomRight]);
            held[0] = held[1] = held[2] = -1;
            continue;
        }
        if (held[0] >= 0) triangle(vertices[held[0]], vertices[held[1]], vertices[held[2]]);
        std::copy(k, k + 3, held);
    }
    if (held[0] >= 0) triangle(vertices[held[0]], vertices[held[1]], vertices[held[2]]);
}

}  // namespace

bool SoftwareTriangles::CanFill(const std::vector<SDL_Vertex>& vertices,
                                const std::vector<int>& indices) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_Color& c = vertices[indices[i]].color;
        if (c.a != 255 || !SameColor(c, vertices[indices[i + 1]].color) ||
            !SameColor(c, vertices[indices[i + 2]].color))
            return false;
    }
    return true;
}

void SoftwareTriangles::Fill(SDL_Surface* surface, const SDL_Rect& clip,
                             const std::vector<SDL_Vertex>& vertices,
                             const std::vector<int>& indices) {
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&bounds, &clip, &cut)) return;
    Walk(
        vertices, indices,
        [&](const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight) {
            FillRect(surface, cut, topLeft, bottomRight);
        },
        [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
            const std::uint32_t color =
                SDL_MapRGBA(surface->format, a.color.r, a.color.g, a.color.b, a.color.a);
            Cover(surface, cut, a, b, c,
                  [&](std::uint32_t* row, int from, int to) { FillSpan(row, from, to, color); });
        });
}

bool SoftwareTriangles::FillOn(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& clip,
                               const std::vector<SDL_Vertex>& vertices,
                               const std::vector<int>& indices) {
    if (!CanFill(vertices, indices)) return false;
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    Fill(surface, clip, vertices, indices);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

bool SoftwareTriangles::Blend(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& clip,
                              const std::vector<SDL_Vertex>& vertices,
                              const std::vector<int>& indices) {
    if (indices.empty()) return true;
    const SDL_Color color = vertices[indices[0]].color;
    bool plain = BlendsAsRenderer(surface->format->format);
    for (std::size_t i = 0; plain && i < indices.size(); ++i)
        plain = SameColor(vertices[indices[i]].color, color);
    // The renderer blends a rectangle pair its own way, not as triangles.
    Walk(
        vertices, indices, [&](const SDL_Vertex&, const SDL_Vertex&) { plain = false; },
        [](const SDL_Vertex&, const SDL_Vertex&, const SDL_Vertex&) {});
    if (!plain) return false;
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&bounds, &clip, &cut)) return true;
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Cover(
            surface, cut, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
            [&](std::uint32_t* row, int from, int to) { BlendSpan(row + from, to - from, color); });
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void SoftwareTriangles::BlendSpan(std::uint32_t* pixels, int count, const SDL_Color& color) {
    const std::uint32_t a = color.a;
    if (a == 0) return;
    if (a == 255) {
        FillSpan(pixels, 0, count, (255u << 24) | (color.r << 16) | (color.g << 8) | color.b);
        return;
    }
    // Both the colour and what lies under it weighed by the alpha and rounded down apart;
    // the alpha as if its own colour were full.
    const Lanes over{
        static_cast<std::uint16_t>(color.b * a >> 8), static_cast<std::uint16_t>(color.g * a >> 8),
        static_cast<std::uint16_t>(color.r * a >> 8), static_cast<std::uint16_t>(255 * a >> 8),
        static_cast<std::uint16_t>(color.b * a >> 8), static_cast<std::uint16_t>(color.g * a >> 8),
        static_cast<std::uint16_t>(color.r * a >> 8), static_cast<std::uint16_t>(255 * a >> 8)};
    const auto under = static_cast<std::uint16_t>(255 - a);
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        Bytes two;
        std::memcpy(&two, pixels + i, sizeof two);
        const Lanes out = over + ((__builtin_convertvector(two, Lanes) * under) >> 8);
        two = __builtin_convertvector(out, Bytes);
        std::memcpy(pixels + i, &two, sizeof two);
    }
    for (; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (over[shift / 8] + (((p >> shift) & 255) * under >> 8)) << shift;
        pixels[i] = out;
    }
}

bool SoftwareTriangles::BlendsAsRenderer(std::uint32_t format) {
    // How a renderer blends its scratch surfaces may hang on the processor it finds, so the
    // blend here is taken only once it is seen to give the renderer's very pixels.
    static std::vector<std::pair<std::uint32_t, bool>> known;
    for (const auto& [f, same] : known) {
        if (f == format) return same;
    }
    known.push_back({format, SameBlendAsRenderer(format)});
    return known.back().second;
}

bool SoftwareTriangles::SameBlendAsRenderer(std::uint32_t format) {
    constexpr int kSide = 64;
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format);
    SDL_Renderer* renderer = theirs ? SDL_CreateSoftwareRenderer(theirs) : nullptr;
    bool same = renderer != nullptr;
    std::vector<std::uint32_t> ours(kSide * kSide);
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    for (int a = 0; same && a < 256; ++a) {
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(
                static_cast<std::uint8_t*>(theirs->pixels) + y * theirs->pitch);
            for (int x = 0; x < kSide; ++x) row[x] = ours[y * kSide + x] = next();
        }
        const std::uint32_t c = next();
        const SDL_Color color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                              static_cast<Uint8>(c), static_cast<Uint8>(a)};
        // Corners in the order of a painter's rectangle, which the renderer takes for
        // triangles.
        const auto side = static_cast<float>(kSide);
        const std::vector<SDL_Vertex> corners{{{0, side}, color, {0, 0}},
                                              {{side, side}, color, {0, 0}},
                                              {{side, 0}, color, {0, 0}},
                                              {{0, 0}, color, {0, 0}}};
        const std::vector<int> indices{0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, corners.data(), 4, indices.data(), 6);
        SDL_RenderFlush(renderer);
        for (int y = 0; y < kSide; ++y) BlendSpan(ours.data() + y * kSide, kSide, color);
        for (int y = 0; same && y < kSide; ++y) {
            same = std::memcmp(static_cast<std::uint8_t*>(theirs->pixels) + y * theirs->pitch,
                               ours.data() + y * kSide, kSide * 4) == 0;
        }
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (theirs) SDL_FreeSurface(theirs);
    return same;
}

}  // namespace platform
