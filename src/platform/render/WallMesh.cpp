/*
 * Turns solid shapes into layered triangles and keeps the result from frame to frame. Update
 * compares the shapes with those last built and calls Build only where the comparison fails; Of
 * and AppendLit then read the stored meshes, adding each moving shape's shift as they go. Build
 * leans on UncoveredPieces twice, once to find the edge stretches that need a seam strip and once
 * for those that get a bevel and rim. Layers are appended from the bottom up, so the order of its
 * loops decides what shows on top.
 */
#include "platform/render/WallMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

#include "platform/render/Triangulate.h"

namespace platform {
namespace {
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += Cross(p[j], p[i]);
    return area * 0.5f;
}

// Every turn must go the same way. Straight runs are skipped, so extra points along an edge do no
// harm, and an outline with nothing but straight runs is not convex.
bool Convex(const std::vector<Vector2>& p) {
    if (p.size() < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        const Vector2 c = p[(i + 2) % p.size()];
        const float turn = Cross(b - a, c - b);
        if (std::fabs(turn) < 1e-9f) continue;
        const int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

// Counts how often a ray from q towards larger x crosses the rim; an odd count means inside. The
// test on y takes one end strictly above and the other not, so a corner shared by two edges is not
// counted twice and a level edge never reaches the division.
bool Inside(const std::vector<Vector2>& p, Vector2 q) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

float DistanceToRim(const std::vector<Vector2>& p, Vector2 q) {
    float best = 1e30f;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const Vector2 e = p[i] - p[j];
        const float length2 = Vector2::Dot(e, e);
        // Clamping keeps the nearest point on the edge itself, not on the line beyond its ends; an
        // edge of no length falls back to its one point.
        const float t =
            length2 > 0 ? std::clamp(Vector2::Dot(q - p[j], e) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Vector2::Distance(q, p[j] + e * t));
    }
    return best;
}

// A well-mixed hash of a grid cell, so the grain looks the same wherever the walls stand.
std::uint32_t Hash(int x, int y, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Reads the low 16 bits only, giving 0 to 1 with both ends included; callers shift the hash to
// draw other values from it.
float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

std::vector<Vector2> CirclePoints(Vector2 centre, float radius) {
    constexpr int kSegments = 28;
    std::vector<Vector2> out;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * math::kPi * static_cast<float>(i) / kSegments;
        out.push_back(centre + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    return out;
}

// The strip runs from a-b to a-b moved by `side`; the a-b edge takes `outer`, the moved one
// `inner`.
void Strip(VertexBatch& mesh, Vector2 a, Vector2 b, Vector2 side, Color inner, Color outer) {
    const int base = mesh.Next();
    mesh.Add(a, outer);
    mesh.Add(b, outer);
    mesh.Add(b + side, inner);
    mesh.Add(a + side, inner);
    mesh.Quad(base, base + 1, base + 2, base + 3);
}
}  // namespace

// Clips the segment against each polygon's edges as half-planes, leaving the stretch t0..t1 inside
// all of them, then returns the gaps between those stretches. For a segment from (0,0) to (4,0)
// over a box whose top spans x 1 to 3 at y 0, the tolerance widens the covered stretch to
// 0.2475..0.7525, so the pieces are 0..0.2475 and 0.7525..1.
std::vector<std::pair<float, float>> WallMesh::UncoveredPieces(
    Vector2 a, Vector2 b, const std::vector<const std::vector<Vector2>*>& others) {
    std::vector<std::pair<float, float>> covered;
    const Vector2 d = b - a;
    for (const std::vector<Vector2>* other : others) {
        const std::vector<Vector2>& q = *other;
        // Half-plane clipping holds for convex outlines only, so a concave neighbour covers
        // nothing.
        if (!Convex(q)) continue;
        const float winding = SignedArea(q) > 0 ? 1.0f : -1.0f;
        float t0 = 0;
        float t1 = 1;
        for (std::size_t i = 0; i < q.size() && t0 < t1; ++i) {
            const Vector2 e = q[(i + 1) % q.size()] - q[i];
            const float length = e.Magnitude();
            if (length <= 0) continue;
            // Outward normal of a counter-clockwise rim.
            const Vector2 n = Vector2{e.y, -e.x} * (winding / length);
            // Positive when a lies outside this edge by more than the tolerance; without that
            // margin, a shared edge could fail the test through rounding.
            const float start = Vector2::Dot(n, a - q[i]) - kCoverTolerance;
            const float rate = Vector2::Dot(n, d);
            // The segment runs parallel to this edge, so it is wholly in or wholly out; when out,
            // the stretch is emptied, which also ends the loop.
            if (std::fabs(rate) < 1e-12f) {
                if (start > 0) t1 = t0;
                continue;
            }
            const float t = -start / rate;
            if (rate > 0)
                t1 = std::min(t1, t);
            else
                t0 = std::max(t0, t);
        }
        if (t1 > t0) covered.push_back({t0, t1});
    }
    std::sort(covered.begin(), covered.end());
    std::vector<std::pair<float, float>> out;
    float from = 0;
    for (const auto& [c0, c1] : covered) {
        if (c0 > from) out.push_back({from, c0});
        // The furthest end so far is kept, because a stretch may lie wholly within an earlier one.
        from = std::max(from, c1);
    }
    if (from < 1) out.push_back({from, 1});
    // Slivers shorter than the rim is wide would show as dots.
    const float length = d.Magnitude();
    std::erase_if(out, [&](const auto& p) { return (p.second - p.first) * length < kRimWidth; });
    return out;
}

// Walks both lists in step, so still shapes in a different order count as changed. The final size
// check catches shapes that have gone.
bool WallMesh::SameStillShapes(const std::vector<WorldShape>& shapes) const {
    std::size_t k = 0;
    for (const WorldShape& s : shapes) {
        if (s.moves) continue;
        if (k == shapes_.size() || !(shapes_[k] == s)) return false;
        ++k;
    }
    return k == shapes_.size();
}

void WallMesh::Update(const std::vector<WorldShape>& shapes) {
    // `built_` makes the first call build even when there are no still shapes, which would
    // otherwise match the empty list.
    if (!built_ || !SameStillShapes(shapes)) {
        std::vector<WorldShape> still;
        for (const WorldShape& s : shapes) {
            if (!s.moves) still.push_back(s);
        }
        Build(still, mesh_);
        triangles_ = WorldTriangles(mesh_);
        shapes_ = std::move(still);
        built_ = true;
    }
    std::size_t k = 0;
    // Moving shapes are matched with their stored meshes by their order among the moving ones. A
    // new slot has an empty mesh and so is always built.
    for (const WorldShape& s : shapes) {
        if (!s.moves) continue;
        if (k == moving_.size()) moving_.emplace_back();
        Moving& m = moving_[k++];
        if (!m.mesh.Empty()) {
            if (const std::optional<Vector2> by = MovedAlong(m.shape, s)) {
                // The shift is measured from the shape as built, not from the last frame, so
                // rounding does not add up over time.
                m.by = *by;
                continue;
            }
        }
        m.shape = s;
        m.by = {};
        // Built alone, so still shapes and other moving ones never cover its edges: it keeps its
        // rim even when resting against a wall.
        Build({s}, m.mesh);
        m.triangles = WorldTriangles(m.mesh);
    }
    moving_.resize(k);
}

std::optional<Vector2> WallMesh::MovedAlong(const WorldShape& built, const WorldShape& now) {
    if (now.kind != built.kind || now.radius != built.radius || now.width != built.width ||
        !(now.color == built.color) || now.points.size() != built.points.size())
        return std::nullopt;
    // A circle is its centre; a shape of points is its points alone.
    if (now.points.empty()) return now.centre - built.centre;
    if (!(now.centre == built.centre)) return std::nullopt;
    // The first corner sets the shift and the rest must agree. If it moved by (2, 0) and another
    // by (2, 0.0002), the difference exceeds kMoveTolerance and the mesh is built anew, as it is
    // after a turn.
    const Vector2 by = now.points.front() - built.points.front();
    for (std::size_t i = 0; i < now.points.size(); ++i) {
        if ((now.points[i] - built.points[i] - by).Magnitude() > kMoveTolerance)
            return std::nullopt;
    }
    return by;
}

void WallMesh::Of(const std::vector<WorldShape>& shapes, VertexBatch& out) {
    Update(shapes);
    out = mesh_;
    for (const Moving& m : moving_) out.Append(m.mesh, m.by);
}

// Adds to `out` without clearing it. The shift goes into the screen mapping, so the stored
// triangles stay as built.
void WallMesh::AppendLit(const Camera::ScreenMapping& toScreen, float screenHeight,
                         const LitArea& lit, std::vector<SDL_Vertex>& out) const {
    triangles_.AppendLit(toScreen, screenHeight, lit, out);
    for (const Moving& m : moving_)
        m.triangles.AppendLit(toScreen.Shifted(m.by), screenHeight, lit, out);
}

namespace {

// Leaves out by index, not by value. The pointers refer into `all`, which must not change while
// they are in use.
std::vector<const std::vector<Vector2>*> OthersThan(const std::vector<std::vector<Vector2>>& all,
                                                    std::size_t k) {
    std::vector<const std::vector<Vector2>*> others;
    for (std::size_t j = 0; j < all.size(); ++j) {
        if (j != k) others.push_back(&all[j]);
    }
    return others;
}

}  // namespace

// Static, so `mesh_` here is the batch passed in, either the still mesh or a moving shape's own.
// The layers go down as faces, seam strips, grain, bevels with rims, then chains.
void WallMesh::Build(const std::vector<WorldShape>& shapes, VertexBatch& mesh_) {
    mesh_.Clear();
    // Circles are walls too: a many-sided polygon looks the same and gets the same rim.
    std::vector<std::vector<Vector2>> outlines;
    // Kept in step with `outlines`: the same index gives a shape's points and its colour.
    std::vector<Color> colors;
    // Chains get no bevel or grain and cover no edges; they wait here to be laid over everything
    // else.
    VertexBatch chains;
    for (const WorldShape& s : shapes) {
        if (s.kind == WorldShape::Kind::Polygon && s.points.size() >= 3) {
            outlines.push_back(s.points);
            colors.push_back(s.color);
        } else if (s.kind == WorldShape::Kind::Circle && s.radius > 0) {
            outlines.push_back(CirclePoints(s.centre, s.radius));
            colors.push_back(s.color);
        } else if (s.kind == WorldShape::Kind::Chain) {
            for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
                const Vector2 along = (s.points[i + 1] - s.points[i]).Normalized();
                if (along == Vector2{}) continue;
                const Vector2 side = Vector2{-along.y, along.x} * (s.width * 0.5f);
                // Each link runs on by half its width at both ends, so that neighbouring links
                // overlap where the chain bends.
                const Vector2 a = s.points[i] - along * (s.width * 0.5f);
                const Vector2 b = s.points[i + 1] + along * (s.width * 0.5f);
                Strip(chains, a - side, b - side, side * 2, s.color, s.color);
            }
        }
    }
    const Color faceShade{kFaceShade, kFaceShade, kFaceShade, 1};
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        const std::vector<Vector2>& p = outlines[k];
        const int base = mesh_.Next();
        for (Vector2 v : p) mesh_.Add(v, colors[k] * faceShade);
        for (const auto& t : Triangulate(p)) mesh_.Triangle(base + t[0], base + t[1], base + t[2]);
    }
    // Two faces meeting along an edge can leave a hairline of the void between them where the
    // rasteriser rounds both away from it (most of all at a T-junction): the covered stretches
    // of every edge reach a little over the edge, under the neighbour's face colour.
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        const std::vector<Vector2>& p = outlines[k];
        const std::vector<const std::vector<Vector2>*> others = OthersThan(outlines, k);
        const float winding = SignedArea(p) > 0 ? 1.0f : -1.0f;
        const Color face = colors[k] * faceShade;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vector2 a = p[i];
            const Vector2 b = p[(i + 1) % p.size()];
            const Vector2 along = (b - a).Normalized();
            if (along == Vector2{}) continue;
            // Right of the direction of travel is outward on a counter-clockwise outline;
            // `winding` flips it for a clockwise one.
            const Vector2 outward = Vector2{along.y, -along.x} * (winding * kSeamOverlap);
            float at = 0;
            const auto cover = [&](float t0, float t1) {
                if (t1 - t0 > 1e-4f)
                    Strip(mesh_, a + (b - a) * t0, a + (b - a) * t1, outward, face, face);
            };
            // The covered stretches are what lies between the uncovered pieces: with 0..0.2475 and
            // 0.7525..1, only 0.2475..0.7525 gets a strip. With no pieces at all, the call after
            // the loop covers the whole edge.
            for (const auto& [t0, t1] : UncoveredPieces(a, b, others)) {
                cover(at, t0);
                at = t1;
            }
            cover(at, 1);
        }
    }
    // The grain: at most one fleck per cell of a grid fixed in the world, so where boxes
    // overlap their grain does not double.
    std::set<std::pair<int, int>> flecked;
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        const std::vector<Vector2>& p = outlines[k];
        Vector2 lo = p.front();
        Vector2 hi = p.front();
        for (Vector2 v : p) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        // Rounding down rather than towards zero keeps cells the same size on both sides of the
        // origin: -0.1 falls in cell -1, not 0.
        for (int gy = static_cast<int>(std::floor(lo.y / kGrainSpacing));
             gy <= static_cast<int>(std::floor(hi.y / kGrainSpacing)); ++gy) {
            for (int gx = static_cast<int>(std::floor(lo.x / kGrainSpacing));
                 gx <= static_cast<int>(std::floor(hi.x / kGrainSpacing)); ++gx) {
                const std::uint32_t h = Hash(gx, gy, 1);
                // About a third of the cells stay bare, chosen by the hash, which breaks up the
                // regular grid.
                if ((h >> 20) % 3 == 0 || flecked.count({gx, gy})) continue;
                // The place stays between 0.15 and 0.85 of the cell and depends on the cell alone,
                // so overlapping shapes agree on it.
                const Vector2 at{(gx + 0.15f + 0.7f * Unit(h)) * kGrainSpacing,
                                 (gy + 0.15f + 0.7f * Unit(h >> 16)) * kGrainSpacing};
                // A fleck is at most 0.09 long, so a centre this far from the rim keeps it within
                // the outline.
                if (!Inside(p, at) || DistanceToRim(p, at) < kBevelDepth) continue;
                // Marked only once a fleck is placed, so a cell this outline rejects remains open
                // to the next.
                flecked.insert({gx, gy});
                const std::uint32_t g = Hash(gx, gy, 2);
                // Runs from 0.36 to 0.64 around the face's 0.5, hence flecks both darker and
                // lighter.
                const float shade = kFaceShade * (0.72f + 0.56f * Unit(g));
                const float degrees = 360.0f * Unit(g >> 16);
                const Vector2 along = Vector2::Rotate({1, 0}, degrees);
                const float length = kGrainSpacing * (0.2f + 0.3f * Unit(h >> 8));
                mesh_.Sprite(at, {length, length * 0.35f}, along,
                             colors[k] * Color{shade, shade, shade, 1});
            }
        }
    }
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        const std::vector<Vector2>& p = outlines[k];
        const std::vector<const std::vector<Vector2>*> others = OthersThan(outlines, k);
        const float winding = SignedArea(p) > 0 ? 1.0f : -1.0f;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vector2 a = p[i];
            const Vector2 b = p[(i + 1) % p.size()];
            const Vector2 along = (b - a).Normalized();
            if (along == Vector2{}) continue;
            const Vector2 inward = Vector2{-along.y, along.x} * winding;
            for (const auto& [t0, t1] : UncoveredPieces(a, b, others)) {
                Vector2 from = a + (b - a) * t0;
                Vector2 to = a + (b - a) * t1;
                // The bevel steps down to the face in flat bands: plain-coloured triangles
                // are the cheapest a software renderer fills.
                for (int band = 0; band < kBevelBands; ++band) {
                    // Samples the middle of each band: t is 1/6, 1/2 and 5/6, so the shade falls
                    // from about 0.73 through 0.64 to 0.55.
                    const float t = (band + 0.5f) / kBevelBands;
                    const float shade = kBevelShade + (kFaceShade - kBevelShade) * t;
                    const Color c = colors[k] * Color{shade, shade, shade, 1};
                    const Vector2 in = inward * (kBevelDepth * band / kBevelBands);
                    Strip(mesh_, from + in, to + in, inward * (kBevelDepth / kBevelBands), c, c);
                }
                // The rim runs on by half its width at a corner, so corners close.
                if (t0 <= 0) from = from - along * (kRimWidth * 0.5f);
                // Only a piece that reaches the edge's own end is lengthened; one that stops at a
                // neighbour ends there. This comes after the bands, which keep the unextended
                // ends.
                if (t1 >= 1) to = to + along * (kRimWidth * 0.5f);
                const Vector2 half = inward * (kRimWidth * 0.5f);
                // The rim straddles the edge, half outside the shape, and is added after the bands
                // so that it lies over the outermost one.
                Strip(mesh_, from - half, to - half, half * 2, colors[k], colors[k]);
            }
        }
    }
    mesh_.Append(chains);
}

}  // namespace platform
