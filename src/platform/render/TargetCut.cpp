#include "platform/render/TargetCut.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform {
namespace {
Uint8 Between(Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(a + (static_cast<float>(b) - a) * t));
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return {{a.position.x + (b.position.x - a.position.x) * t,
             a.position.y + (b.position.y - a.position.y) * t},
            {Between(a.color.r, b.color.r, t), Between(a.color.g, b.color.g, t),
             Between(a.color.b, b.color.b, t), Between(a.color.a, b.color.a, t)},
            {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
             a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

float Along(const SDL_Vertex& v, int axis) {
    return axis == 0 ? v.position.x : v.position.y;
}

// Whether a corner's coordinate (x or y, by `axis`) lies on the kept side of `edge`: at or
// above it for `above`, at or below it otherwise.
bool OnKeptSide(const SDL_Vertex& v, int axis, float edge, bool above) {
    return above ? Along(v, axis) >= edge : Along(v, axis) <= edge;
}

// Keeps the part of a convex polygon on the kept side of `edge` (see OnKeptSide).
void KeepSide(std::vector<SDL_Vertex>& polygon, std::vector<SDL_Vertex>& kept, int axis, float edge,
              bool above) {
    const auto along = [axis](const SDL_Vertex& v) { return Along(v, axis); };
    const auto inside = [&](const SDL_Vertex& v) { return OnKeptSide(v, axis, edge, above); };
    kept.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& a = polygon[i];
        const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) kept.push_back(a);
        if (inside(a) != inside(b)) {
            SDL_Vertex crossing = Between(a, b, (edge - along(a)) / (along(b) - along(a)));
            // On the edge itself, which rounding along the way may have missed by a hair.
            (axis == 0 ? crossing.position.x : crossing.position.y) = edge;
            kept.push_back(crossing);
        }
    }
    polygon.swap(kept);
}
}  // namespace

bool TargetCut::Inside(const SDL_Vertex& v, float width, float height) {
    return v.position.x >= kInset && v.position.x <= width - kInset && v.position.y >= kInset &&
           v.position.y <= height - kInset;
}

void TargetCut::Cut(std::vector<SDL_Vertex>& triangles, float width, float height) {
    std::size_t first = 0;
    while (first + 2 < triangles.size() && Inside(triangles[first], width, height) &&
           Inside(triangles[first + 1], width, height) &&
           Inside(triangles[first + 2], width, height))
        first += 3;
    if (first + 2 >= triangles.size()) return;
    std::vector<SDL_Vertex> out;
    // Most triangles lie inside, and a cut one seldom leaves more than two.
    out.reserve(triangles.size() + 12);
    out.assign(triangles.begin(), triangles.begin() + first);
    std::vector<SDL_Vertex> polygon;
    std::vector<SDL_Vertex> kept;
    for (std::size_t i = first; i + 2 < triangles.size(); i += 3) {
        const SDL_Vertex* t = &triangles[i];
        if (Inside(t[0], width, height) && Inside(t[1], width, height) &&
            Inside(t[2], width, height)) {
            out.insert(out.end(), t, t + 3);
            continue;
        }
        // Only the edges that a corner lies beyond cut the triangle; one that all three lie
        // beyond leaves nothing of it.
        const auto beyond = [t](int axis, float edge, bool above) {
            int count = 0;
            for (int k = 0; k < 3; ++k) count += !OnKeptSide(t[k], axis, edge, above);
            return count;
        };
        const int beyondEdge[] = {beyond(0, kInset, true), beyond(0, width - kInset, false),
                                  beyond(1, kInset, true), beyond(1, height - kInset, false)};
        if (std::find(std::begin(beyondEdge), std::end(beyondEdge), 3) != std::end(beyondEdge))
            continue;
        polygon.assign(t, t + 3);
        if (beyondEdge[0]) KeepSide(polygon, kept, 0, kInset, true);
        if (beyondEdge[1]) KeepSide(polygon, kept, 0, width - kInset, false);
        if (beyondEdge[2]) KeepSide(polygon, kept, 1, kInset, true);
        if (beyondEdge[3]) KeepSide(polygon, kept, 1, height - kInset, false);
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            out.push_back(polygon[0]);
            out.push_back(polygon[k]);
            out.push_back(polygon[k + 1]);
        }
    }
    triangles.swap(out);
}

}  // namespace platform
