/*
 * Rasterises single-colour triangles straight into a surface's 32-bit pixels, using whole-number
 * edge tests so that neighbours sharing an edge neither overlap nor leave a gap. Fill cuts the
 * clip to the surface, then walks the index list holding one triangle back: the held triangle and
 * its successor are filled as one rectangle when they form one, otherwise the held one is filled
 * by itself and the successor takes its place. Nothing is kept between calls. Colours are taken
 * from a single corner, so CanFill is the test to make first.
 */
#include "platform/render/OpaqueTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The range is half open and not checked here, so callers clip it first.
void FillSpan(std::uint32_t* row, int from, int to, std::uint32_t color) {
    for (int x = from; x < to; ++x) row[x] = color;
}

// Rounds a / b towards minus infinity, b positive.
long long FloorDiv(long long a, long long b) {
    // C++ division cuts towards zero, so a negative value is negated, rounded up and negated back:
    // -7 over 2 gives -((7 + 1) / 2) = -4, not -3.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

struct Point {
    long long x, y;
};

// Whether edge a-b is a top or a left one of a triangle wound as `clockwise` says, rows
// running downwards.
bool TopLeft(Point a, Point b, bool clockwise) {
    // Going clockwise, a top edge runs right and a left edge runs up the screen, towards smaller
    // y; the other winding reverses both.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Twice the signed area of a, b and (x, y): zero on the line through a and b, the sign telling the
// side. With rows running downwards, a positive value for a triangle's corners means clockwise on
// the screen.
long long Cross(Point a, Point b, long long x, long long y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

void FillTriangle(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex& va,
                  const SDL_Vertex& vb, const SDL_Vertex& vc) {
    // Corners in half pixels, so a pixel's centre is a whole number too.
    const auto half = [](const SDL_Vertex& v) {
        // The cast drops the fraction before the doubling, so 3.7 becomes 6, while the centre of
        // pixel 3 is at 7.
        return Point{static_cast<long long>(static_cast<int>(v.position.x)) * 2,
                     static_cast<long long>(static_cast<int>(v.position.y)) * 2};
    };
    const Point a = half(va);
    const Point b = half(vb);
    const Point c = half(vc);
    const long long area = Cross(a, b, c.x, c.y);
    // Corners that fall in one line once cut to whole pixels have no inside, and no winding to go
    // by.
    if (area == 0) return;
    const long long minX = std::min({a.x, b.x, c.x});
    const long long minY = std::min({a.y, b.y, c.y});
    const long long maxX = std::max({a.x, b.x, c.x});
    const long long maxY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(static_cast<int>(minX / 2), clip.x);
    const int y0 = std::max(static_cast<int>(minY / 2), clip.y);
    // Corners are even numbers here, so the halves are exact. Right and bottom are exclusive: with
    // the rightmost corner at 5, column 4 is the last whose centre lies before it.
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
        // The sign turns round the values of a counter-clockwise triangle, so one test serves both
        // windings. The steps are doubled because a pixel is two half pixels wide.
        at[k] = sign * Cross(p, q, 2LL * x0 + 1, 2LL * y0 + 1);
        across[k] = sign * -(q.y - p.y) * 2;
        down[k] = sign * (q.x - p.x) * 2;
        // Values are whole numbers, so at least 1 means strictly inside. An edge between two
        // triangles is a top or left one for just one of them, so a centre on it is filled once.
        least[k] = TopLeft(p, q, clockwise) ? 0 : 1;
    }
    const std::uint32_t color =
        SDL_MapRGBA(surface->format, va.color.r, va.color.g, va.color.b, va.color.a);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = y0; y < y1; ++y) {
        long long from = 0;
        long long to = x1 - x0;
        for (int k = 0; k < 3 && from < to; ++k) {
            // The first (or last) step along the row where at + step * across >= least.
            const long long need = least[k] - at[k];
            // With at = -5, across = 4 and least = 1, need is 6 and the first step inside is 6 / 4
            // rounded up, 2: -5 + 8 = 3 passes where -1 fails. With at = 5 and across = -4, the
            // exclusive end is 4 / 4 + 1 = 2. An edge along the row takes or refuses the row
            // whole.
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
            FillSpan(row + x0, static_cast<int>(from), static_cast<int>(to), color);
        }
        // Runs for rows with an empty span too, since the values must keep in step with y.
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
    // Position and size are cut separately, which differs from cutting both corners: from 2.6 to
    // 5.4 the width 2.8 becomes 2, filling columns 2 and 3, where cut corners would reach column 4
    // as well. A side shorter than a pixel still fills one.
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
}  // namespace

bool OpaqueTriangles::CanFill(const std::vector<SDL_Vertex>& vertices,
                              const std::vector<int>& indices) {
    // The bound leaves out an incomplete triangle at the end; an empty list passes.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_Color& c = vertices[indices[i]].color;
        if (c.a != 255 || !SameColor(c, vertices[indices[i + 1]].color) ||
            !SameColor(c, vertices[indices[i + 2]].color))
            return false;
    }
    return true;
}

void OpaqueTriangles::Fill(SDL_Surface* surface, const SDL_Rect& clip,
                           const std::vector<SDL_Vertex>& vertices,
                           const std::vector<int>& indices) {
    // The fills below do no checks of their own against the surface, so the clip is cut to it once
    // here.
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&bounds, &clip, &cut)) return;
    // The renderer holds back one triangle to see whether the next one makes a rectangle with
    // it: the two share two corners (the same indices), the top-left and the bottom-right.
    int held[3] = {-1, -1, -1};
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
        int shared = 0;
        // Corners match by index, not by position, so triangles that store equal corners
        // separately are not paired. The test h >= 0 passes over the -1 that marks nothing held.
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
            // Take corners 0 to 3 running clockwise from the top left, with 0, 1, 2 held and 0, 2,
            // 3 next: topLeft is 0, bottomRight 2, third 3 (new triangle only) and fourth 1 (held
            // one only).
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
            // The shared side must be the diagonal from top left to bottom right; a pair split
            // along the other diagonal stays two triangles.
            quad = third >= 0 && fourth >= 0 && inHeld(topLeft) && inHeld(bottomRight);
        }
        if (quad) {
            const SDL_FPoint& a = vertices[topLeft].position;
            const SDL_FPoint& b = vertices[bottomRight].position;
            const SDL_FPoint& c = vertices[third].position;
            const SDL_FPoint& d = vertices[fourth].position;
            // The other two corners may lie either way round, but must complete sides along the
            // axes exactly, with no tolerance.
            quad = SameColor(vertices[topLeft].color, vertices[fourth].color) &&
                   ((a.x == c.x && a.y == d.y && b.x == d.x && b.y == c.y) ||
                    (a.x == d.x && a.y == c.y && b.x == c.x && b.y == d.y));
        }
        if (quad) {
            FillRect(surface, cut, vertices[topLeft], vertices[bottomRight]);
            // Both triangles are used up, so the next one must not pair with either.
            held[0] = held[1] = held[2] = -1;
            continue;
        }
        if (held[0] >= 0)
            FillTriangle(surface, cut, vertices[held[0]], vertices[held[1]], vertices[held[2]]);
        std::copy(k, k + 3, held);
    }
    // The last triangle has no successor to trigger its fill.
    if (held[0] >= 0)
        FillTriangle(surface, cut, vertices[held[0]], vertices[held[1]], vertices[held[2]]);
}

}  // namespace platform
