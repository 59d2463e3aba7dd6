#include "platform/physics/RayShape.h"

namespace platform {

RayShape RayShape::Of(const b2Fixture& fixture, int child) {
    RayShape r;
    r.xf_ = fixture.GetBody()->GetTransform();
    const b2Shape& shape = *fixture.GetShape();
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            r.kind_ = Kind::Circle;
            r.circle_.centre = r.xf_.p + b2Mul(r.xf_.q, circle.m_p);
            r.circle_.radiusSquared = circle.m_radius * circle.m_radius;
            break;
        }
        case b2Shape::e_polygon:
            r.kind_ = Kind::Polygon;
            r.polygon_ = static_cast<const b2PolygonShape*>(&shape);
            break;
        case b2Shape::e_edge:
        case b2Shape::e_chain: {
            b2EdgeShape edge;
            bool oneSided = false;
            if (shape.GetType() == b2Shape::e_chain) {
                // A chain's child edges are one-sided for contacts, but Box2D casts rays on
                // them from both sides.
                static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
            } else {
                edge = static_cast<const b2EdgeShape&>(shape);
                oneSided = edge.m_oneSided;
            }
            r.kind_ = oneSided ? Kind::OneSidedEdge : Kind::Edge;
            r.edge_.v1 = edge.m_vertex1;
            r.edge_.v2 = edge.m_vertex2;
            const b2Vec2 e = edge.m_vertex2 - edge.m_vertex1;
            r.edge_.normal.Set(e.y, -e.x);
            r.edge_.normal.Normalize();
            r.edge_.worldNormal = b2Mul(r.xf_.q, r.edge_.normal);
            r.edge_.worldOffset = b2Dot(r.edge_.worldNormal, b2Mul(r.xf_, edge.m_vertex1));
            break;
        }
        case b2Shape::e_typeCount:
            break;
    }
    return r;
}

bool RayShape::CastCircle(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
                          b2Vec2& normal) const {
    // |s + a r|^2 = radius^2, for the smaller root a.
    const b2Vec2 s = p1 - circle_.centre;
    const float b = b2Dot(s, s) - circle_.radiusSquared;
    const b2Vec2 r = p2 - p1;
    const float c = b2Dot(s, r);
    const float rr = b2Dot(r, r);
    const float sigma = c * c - rr * b;
    if (sigma < 0.0f || rr < b2_epsilon) return false;
    float a = -(c + b2Sqrt(sigma));
    if (!(0.0f <= a && a <= maxFraction * rr)) return false;
    a /= rr;
    fraction = a;
    normal = s + a * r;
    normal.Normalize();
    return true;
}

bool RayShape::CastPolygon(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, float& fraction,
                           b2Vec2& normal) const {
    const b2Vec2 a = b2MulT(xf_.q, p1 - xf_.p);
    const b2Vec2 d = b2MulT(xf_.q, p2 - xf_.p) - a;
    // The part of the ray inside every side's half-plane, from `lower` to `upper`; it starts
    // on the side whose half-plane it enters last. Comparing before dividing keeps the
    // division to the sides that move a bound.
    float lower = 0.0f;
    float upper = maxFraction;
    int side = -1;
    const b2PolygonShape& p = *polygon_;
    for (int i = 0; i < p.m_count; ++i) {
        const float numerator = b2Dot(p.m_normals[i], p.m_vertices[i] - a);
        const float denominator = b2Dot(p.m_normals[i], d);
        if (denominator == 0.0f) {
            // Parallel to this side, and outside it.
            if (numerator < 0.0f) return false;
        } else if (denominator < 0.0f && numerator < lower * denominator) {
            lower = numerator / denominator;
            side = i;
        } else if (denominator > 0.0f && numerator < upper * denominator) {
            upper = numerator / denominator;
        }
        if (upper < lower) return false;
    }
    // A ray that starts inside enters no side: it meets nothing.
    if (side < 0) return false;
    fraction = lower;
    normal = b2Mul(xf_.q, p.m_normals[side]);
    return true;
}

}  // namespace platform
