#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

namespace platform {

// One child shape of a Box2D fixture, copied out so that a ray is met in a few lines of
// arithmetic without going through the fixture, its shape and a virtual call. Edges and
// circles are held whole; a polygon keeps its body's transform and points at its Box2D
// shape's corners and side normals, which live as long as the fixture.
//
// The answers are those of b2Fixture::RayCast to the bit: the ray is taken into the body's
// frame and met with the same operations in the same order, so a hit found here has the
// same fraction and normal as Box2D's own, and a cast that reached for it there reaches for
// it here. Valid until the fixture is reshaped, moved or destroyed.
class RayShape {
  public:
    RayShape() : edge_{} {}
    static RayShape Of(const b2Fixture& fixture, int child);

    // Whether the segment from p1 to p2 (world units) meets the shape at a fraction no
    // greater than `maxFraction`; where (0 at p1, 1 at p2) and the world normal facing p1.
    bool Cast(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
              b2Vec2& normal) const {
        if (IsEdge() && Beside(Line{edge_.worldNormal, edge_.worldOffset}, p1, p2, Scale(p1, p2)))
            return false;
        return CastNear(p1, p2, maxFraction, fraction, normal);
    }

    // Most rays that come near an edge lie wholly on one side of its line, clear of it by far
    // more than rounding could ever move them: they are turned away on two dot products in
    // world units, before the exact test in the body's frame. A caller that keeps the line in
    // its own list of shapes turns them away there, without reading the shape at all.
    // The line is the points p with dot(normal, p) = offset; shapes other than edges have a
    // zero normal, which turns no ray away.
    struct Line {
        b2Vec2 normal;
        float offset;
    };
    Line WorldLine() const {
        return IsEdge() ? Line{edge_.worldNormal, edge_.worldOffset} : Line{b2Vec2(0, 0), 0};
    }
    // How large a ray's coordinates are, which scales the rounding the line test allows for.
    static float Scale(const b2Vec2& p1, const b2Vec2& p2) {
        return 1 + std::fabs(p1.x) + std::fabs(p1.y) + std::fabs(p2.x) + std::fabs(p2.y);
    }
    // Whether the segment lies wholly on one side of the line, clear of it: then it meets
    // nothing on the line. `scale` is Scale(p1, p2).
    static bool Beside(const Line& line, const b2Vec2& p1, const b2Vec2& p2, float scale) {
        const float d1 = b2Dot(line.normal, p1) - line.offset;
        const float d2 = b2Dot(line.normal, p2) - line.offset;
        const float clear = kLineSlack * (scale + std::fabs(line.offset));
        // Without branches: the answer is hard to guess from one shape to the next.
        return ((d1 > clear) & (d2 > clear)) | ((d1 < -clear) & (d2 < -clear));
    }
    // Cast for a segment that is not Beside the shape's line.
    bool CastNear(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
                  b2Vec2& normal) const {
        // Edges, which stages are mostly built of, are met right here in the caller's loop.
        if (IsEdge()) return CastEdge(p1, p2, maxFraction, fraction, normal);
        if (kind_ == Kind::Circle) return CastCircle(p1, p2, maxFraction, fraction, normal);
        return CastPolygon(p1, p2, maxFraction, fraction, normal);
    }

  private:
    enum class Kind : std::uint8_t { Edge, OneSidedEdge, Circle, Polygon };
    bool IsEdge() const { return kind_ == Kind::Edge || kind_ == Kind::OneSidedEdge; }

    bool CastEdge(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
                  b2Vec2& normal) const {
        const b2Vec2 a = b2MulT(xf_.q, p1 - xf_.p);
        const b2Vec2 d = b2MulT(xf_.q, p2 - xf_.p) - a;
        const b2Vec2& n = edge_.normal;
        // The line through the edge is met where dot(n, a + t d - v1) = 0.
        const float numerator = b2Dot(n, edge_.v1 - a);
        if (kind_ == Kind::OneSidedEdge && numerator > 0.0f) return false;
        const float denominator = b2Dot(n, d);
        if (denominator == 0.0f) return false;
        const float t = numerator / denominator;
        if (t < 0.0f || maxFraction < t) return false;
        // Then the point met must lie between the ends.
        const b2Vec2 q = a + t * d;
        const b2Vec2 r = edge_.v2 - edge_.v1;
        const float rr = b2Dot(r, r);
        if (rr == 0.0f) return false;
        const float s = b2Dot(q - edge_.v1, r) / rr;
        if (s < 0.0f || 1.0f < s) return false;
        fraction = t;
        normal = numerator > 0.0f ? -b2Mul(xf_.q, n) : b2Mul(xf_.q, n);
        return true;
    }
    bool CastCircle(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
                    b2Vec2& normal) const;
    bool CastPolygon(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
                     b2Vec2& normal) const;

    // An edge's ends and the unit normal on its right, looking from v1 to v2; and its line in
    // world units, the points p with dot(worldNormal, p) = worldOffset.
    struct Edge {
        b2Vec2 v1, v2, normal;
        b2Vec2 worldNormal;
        float worldOffset;
    };
    // Relative to the size of the coordinates: far above the rounding of a few float
    // operations (about 1e-7 each), far below the distances particles move.
    static constexpr float kLineSlack = 1e-5f;
    struct Circle {
        b2Vec2 centre;
        float radiusSquared;
    };

    // The body's transform; the shape's points are in its frame (a circle's centre is kept
    // in world units instead, as Box2D meets circles there).
    b2Transform xf_{b2Vec2(0, 0), b2Rot(0)};
    union {
        Edge edge_;
        Circle circle_;
        const b2PolygonShape* polygon_;
    };
    Kind kind_ = Kind::Edge;
};

}  // namespace platform
