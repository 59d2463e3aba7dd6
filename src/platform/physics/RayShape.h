#pragma once

#include <box2d/box2d.h>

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
              b2Vec2& normal) const;

  private:
    enum class Kind : std::uint8_t { Edge, OneSidedEdge, Circle, Polygon };

    bool CastEdge(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
                  b2Vec2& normal) const;
    bool CastCircle(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
                    b2Vec2& normal) const;
    bool CastPolygon(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
                     b2Vec2& normal) const;

    // An edge's ends and the unit normal on its right, looking from v1 to v2.
    struct Edge {
        b2Vec2 v1, v2, normal;
    };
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
