#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/RayShape.h"

namespace physics_test {
namespace {

using platform::RayShape;

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every kind of child shape on a turned, moved body, met by many rays from all sides (also
// from inside, along sides and through corners) with several fraction limits: the copy gives
// Box2D's own answer to the bit.
TEST(RayShape, AnswersAsTheFixtureDoes) {
    b2World world(b2Vec2(0, 0));
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-3.5f, 3.5f);
    const float limits[] = {1.0f, 0.5f, 0.05f};
    // Near the origin, and far out, where rounding is coarser.
    for (const b2Vec2 place : {b2Vec2(1.25f, -0.75f), b2Vec2(1500.5f, -920.25f)}) {
        b2BodyDef def;
        def.position = place;
        def.angle = 0.6f;
        b2Body* body = world.CreateBody(&def);

        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-1, 0.2f), b2Vec2(1.5f, -0.3f));
        b2CircleShape circle;
        circle.m_p.Set(0.4f, 0.9f);
        circle.m_radius = 0.7f;
        b2PolygonShape box;
        box.SetAsBox(0.8f, 0.3f, b2Vec2(-0.5f, -0.6f), 0.3f);
        b2PolygonShape pentagon;
        const b2Vec2 corners[5] = {{0, 0}, {1, -0.2f}, {1.4f, 0.6f}, {0.7f, 1.3f}, {-0.1f, 0.8f}};
        pentagon.Set(corners, 5);
        // Met from its outer side only.
        b2EdgeShape oneSided;
        oneSided.SetOneSided(b2Vec2(-3, 1), b2Vec2(-2, 1.5f), b2Vec2(1, 2), b2Vec2(2, 2));
        // A chain's children are one-sided for contacts, yet rays meet them from both sides.
        b2ChainShape chain;
        const b2Vec2 links[4] = {{-2, -2}, {-1, -2.5f}, {0, -2}, {1, -2.6f}};
        chain.CreateChain(links, 4, b2Vec2(-3, -2), b2Vec2(2, -2));
        struct Case {
            const char* name;
            const b2Shape* shape;
        };
        const std::vector<Case> cases = {
            {"two-sided edge", &edge}, {"circle", &circle},           {"box", &box},
            {"pentagon", &pentagon},   {"one-sided edge", &oneSided}, {"chain", &chain},
        };
        for (const Case& c : cases) {
            b2FixtureDef fd;
            fd.shape = c.shape;
            b2Fixture* fixture = body->CreateFixture(&fd);
            int hits = 0;
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                const RayShape copy = RayShape::Of(*fixture, child);
                for (int i = 0; i < 4000; ++i) {
                    b2RayCastInput in;
                    in.p1 = place + b2Vec2(spread(random), spread(random));
                    in.p2 = place + b2Vec2(spread(random), spread(random));
                    // Rays that share an end with a side or run along an axis, where a careless
                    // reordering of the arithmetic shows first.
                    if (i % 7 == 0) in.p2.y = in.p1.y;
                    if (i % 11 == 0) in.p1 = body->GetWorldPoint(b2Vec2(-1, 0.2f));
                    // Rays from the middle of the edge, a hair either side of its line.
                    if (i % 5 == 0) in.p1 = body->GetWorldPoint(b2Vec2(0.25f, -0.05f));
                    in.maxFraction = limits[i % 3];
                    b2RayCastOutput want;
                    const bool expected = fixture->RayCast(&want, in, child);
                    float fraction = -1;
                    b2Vec2 normal(0, 0);
                    const bool got = copy.Cast(in.p1, in.p2, in.maxFraction, fraction, normal);
                    ASSERT_EQ(got, expected) << c.name << " child " << child << " ray " << i;
                    if (!got) continue;
                    ++hits;
                    EXPECT_TRUE(SameBits(fraction, want.fraction)) << c.name << " ray " << i;
                    EXPECT_TRUE(SameBits(normal.x, want.normal.x)) << c.name << " ray " << i;
                    EXPECT_TRUE(SameBits(normal.y, want.normal.y)) << c.name << " ray " << i;
                }
            }
            // The comparison means something only if rays do meet the shape.
            EXPECT_GT(hits, 100) << c.name;
            body->DestroyFixture(fixture);
        }
    }
}

}  // namespace
}  // namespace physics_test
