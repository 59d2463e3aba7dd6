/*
 * Turns an outline into index triples by ear clipping: a ring of corner indices, put in
 * counter-clockwise order, loses one corner at a time, either as the tip of a triangle or as a
 * flat point. The sign tests rely on that order. The ring holds indices rather than points, so the
 * triples refer to the caller's polygon whichever way it winds.
 */
#include "platform/render/Triangulate.h"

#include <cmath>

namespace platform {
namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so a corner that merely
// touches an ear's rim blocks it too.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

std::vector<std::array<int, 3>> Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<std::array<int, 3>> out;
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return out;
    const float area = SignedArea(polygon);
    if (std::fabs(area) < 1e-9f) return out;
    // Work counter-clockwise so that an ear is a left turn.
    std::vector<int> ring(n);
    // Four clockwise corners give the ring 3, 2, 1, 0.
    for (int i = 0; i < n; ++i) ring[i] = area > 0 ? i : n - 1 - i;
    int guard = 0;
    // Each pass takes one corner out or leaves the loop, so the ring shrinks steadily towards the
    // last triangle.
    while (ring.size() > 3 && guard < 4 * n * n) {
        ++guard;
        bool clipped = false;
        const int m = static_cast<int>(ring.size());
        for (int i = 0; i < m; ++i) {
            const int ia = ring[(i + m - 1) % m];
            const int ib = ring[i];
            const int ic = ring[(i + 1) % m];
            const Vector2 a = polygon[ia];
            const Vector2 b = polygon[ib];
            const Vector2 c = polygon[ic];
            if (Cross(a, b, c) <= 0) continue;
            bool blocked = false;
            for (int k = 0; k < m && !blocked; ++k) {
                const int ik = ring[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                blocked = InsideTriangle(polygon[ik], a, b, c);
            }
            if (blocked) continue;
            out.push_back({ia, ib, ic});
            // Removing the tip gives its two neighbours new angles, so the search starts again
            // from the front of the ring.
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (clipped) continue;
        // No ear left but a point in a straight run: it adds no area, so drop it.
        bool dropped = false;
        for (int i = 0; i < m && !dropped; ++i) {
            const Vector2 a = polygon[ring[(i + m - 1) % m]];
            const Vector2 b = polygon[ring[i]];
            const Vector2 c = polygon[ring[(i + 1) % m]];
            if (std::fabs(Cross(a, b, c)) <= 1e-9f) {
                ring.erase(ring.begin() + i);
                dropped = true;
            }
        }
        if (!dropped) break;
    }
    if (ring.size() == 3 && Cross(polygon[ring[0]], polygon[ring[1]], polygon[ring[2]]) > 0) {
        out.push_back({ring[0], ring[1], ring[2]});
    }
    return out;
}

}  // namespace platform
