#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/core/Random.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/RaycastBatch2D.h"

namespace physics_test {
namespace {

using namespace platform;

TEST(RaycastBatch, FindsWhatAWorldRaycastFinds) {
    PhysicsScene s;
    Random::Reseed(3);
    for (int i = 0; i < 60; ++i) {
        SceneObject& o =
            s.Object("Thing", {Random::Range(-8.0f, 8.0f), Random::Range(-8.0f, 8.0f)});
        o.GetTransform().SetRotation(Random::Range(0.0f, 360.0f));
        o.SetLayer(i % 3);
        switch (i % 4) {
            case 0:
                o.AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {0, 0.5f}, {1, 0}};
                break;
            case 1:
                o.AddComponent<BoxCollider2D>()->size = {0.6f, 1.2f};
                break;
            case 2:
                o.AddComponent<CircleCollider2D>()->radius = 0.4f;
                break;
            // Triggers never stop a ray.
            case 3:
                o.AddComponent<CircleCollider2D>()->isTrigger = true;
                break;
        }
    }
    // Long level and upright walls, as stages are mostly built of, across many cells.
    s.Object("Level", {0, 0.3f}).AddComponent<EdgeCollider2D>()->points = {{-9, 0}, {9, 0}};
    s.Object("Upright", {-0.7f, 0}).AddComponent<EdgeCollider2D>()->points = {{0, -9}, {0, 9}};
    // Layer 2 is left out of the mask.
    const LayerMask mask{0b011};
    RaycastBatch2D batch(*PhysicsWorld::Current(), mask, {-10, -10}, {10, 10});
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vector2 from{Random::Range(-9.0f, 9.0f), Random::Range(-9.0f, 9.0f)};
        // Short rays as particles make, and a few long ones crossing many cells.
        const float length = i % 10 == 0 ? 6.0f : 0.3f;
        const Vector2 to = from + Vector2::Rotate({length, 0}, Random::Range(0.0f, 360.0f));
        const auto expected = Physics2D::Raycast(from, to, mask);
        const auto got = batch.Cast(from, to);
        ASSERT_EQ(got.has_value(), expected.has_value()) << "ray " << i;
        if (!got) continue;
        ++hits;
        EXPECT_EQ(got->collider, expected->collider) << "ray " << i;
        EXPECT_NEAR(got->fraction, expected->fraction, 1e-4f);
        EXPECT_NEAR(got->normal.x, expected->normal.x, 1e-4f);
        EXPECT_NEAR(got->point.y, expected->point.y, 1e-4f);
    }
    // The comparison means something only if rays do hit.
    EXPECT_GT(hits, 100);
}

// The first solid shape on the segment as Box2D's own fixture ray casts find it, each asked on
// its own: the nearest, and of shapes met at exactly the same fraction the later fixture in
// memory (then the later child). `ties` counts the rays where that rule chose.
std::optional<RaycastHit2D> Box2DFirstHit(Vector2 from, Vector2 to, LayerMask mask, int& ties) {
    b2RayCastInput in;
    in.p1.Set(from.x, from.y);
    in.p2.Set(to.x, to.y);
    in.maxFraction = 1;
    b2Fixture* best = nullptr;
    int bestChild = 0;
    b2RayCastOutput bestOut{};
    bool tie = false;
    for (b2Body* b = PhysicsWorld::Current()->World().GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (f->IsSensor() || !mask.Contains(c->Object().Layer())) continue;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2RayCastOutput out;
                if (!f->RayCast(&out, in, child)) continue;
                if (best && out.fraction > bestOut.fraction) continue;
                if (best && out.fraction == bestOut.fraction) {
                    tie = true;
                    if (f < best || (f == best && child < bestChild)) continue;
                } else {
                    tie = false;
                }
                best = f;
                bestChild = child;
                bestOut = out;
            }
        }
    }
    ties += tie;
    if (!best) return std::nullopt;
    const float t = bestOut.fraction;
    return RaycastHit2D{reinterpret_cast<Collider2D*>(best->GetUserData().pointer),
                        from + (to - from) * t,
                        {bestOut.normal.x, bestOut.normal.y},
                        t};
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A table of the shapes stages are built of, still and moving, some lying exactly on others:
// every ray's hit is Box2D's own to the bit, and a tie goes to the later fixture.
TEST(RaycastBatch, GivesBox2DsOwnHitsAndTheLaterFixtureOnATie) {
    PhysicsScene s;
    struct Shape {
        const char* name;
        Vector2 at;
        float degrees;
        std::function<void(SceneObject&)> add;
    };
    const auto box = [](Vector2 size) {
        return [size](SceneObject& o) { o.AddComponent<BoxCollider2D>()->size = size; };
    };
    const auto edges = [](std::vector<Vector2> points) {
        return [points](SceneObject& o) { o.AddComponent<EdgeCollider2D>()->points = points; };
    };
    const auto moving = [](std::function<void(SceneObject&)> add) {
        return [add](SceneObject& o) {
            o.AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            add(o);
        };
    };
    const std::vector<Shape> shapes = {
        {"Wall", {0, -4}, 0, box({9, 0.5f})},
        {"Turned wall", {-2, 1}, 35, box({4, 0.3f})},
        {"Zigzag", {2, 2}, 10, edges({{-2, 0}, {-1, 1}, {0, 0}, {1, 1}, {2, 0}})},
        {"Pillar",
         {-3, -2},
         0,
         [](SceneObject& o) { o.AddComponent<CircleCollider2D>()->radius = 0.6f; }},
        {"Rock",
         {3, -1.5f},
         20,
         [](SceneObject& o) {
             o.AddComponent<PolygonCollider2D>()->points = {
                 {-1, -0.5f}, {0.8f, -0.7f}, {1.1f, 0.4f}, {0, 1}, {-0.9f, 0.6f}};
         }},
        // Two walls in one place: every ray that meets one meets the other at the same point.
        {"Twin A", {-1, 3.5f}, 0, box({3, 0.4f})},
        {"Twin B", {-1, 3.5f}, 0, box({3, 0.4f})},
        {"Rail A", {1, -2.5f}, 90, edges({{-1.5f, 0}, {1.5f, 0}})},
        {"Rail B", {1, -2.5f}, 90, edges({{-1.5f, 0}, {1.5f, 0}})},
        // A moving body lying on a still wall, and one on its own.
        {"Moving twin", {-1, 3.5f}, 0, moving(box({3, 0.4f}))},
        {"Cart", {-4, 0}, 60, moving(box({1, 0.6f}))},
        {"Left out",
         {0, 0},
         0,
         [](SceneObject& o) {
             o.SetLayer(4);
             o.AddComponent<BoxCollider2D>()->size = {1.5f, 1.5f};
         }},
        {"Trigger",
         {3, 3},
         0,
         [](SceneObject& o) {
             auto* t = o.AddComponent<BoxCollider2D>();
             t->size = {2, 2};
             t->isTrigger = true;
         }},
    };
    for (const Shape& shape : shapes) {
        SceneObject& o = s.Object(shape.name, shape.at);
        o.GetTransform().SetRotation(shape.degrees);
        shape.add(o);
    }
    s.Steps(1);
    const LayerMask mask{~(1u << 4)};
    RaycastBatch2D batch(*PhysicsWorld::Current(), mask, {-6, -6}, {6, 6});
    Random::Reseed(9);
    int hits = 0;
    int ties = 0;
    for (int i = 0; i < 6000; ++i) {
        const Vector2 from{Random::Range(-5.5f, 5.5f), Random::Range(-5.5f, 5.5f)};
        // Mostly particle steps; some long rays across many cells; some straight down or
        // across, as rays along a wall's side run.
        const float length = i % 8 == 0 ? 5.0f : 0.4f;
        Vector2 to = from + Vector2::Rotate({length, 0}, Random::Range(0.0f, 360.0f));
        if (i % 13 == 0) to = {from.x, from.y - 2 * length};
        const auto expected = Box2DFirstHit(from, to, mask, ties);
        const auto got = batch.Cast(from, to);
        ASSERT_EQ(got.has_value(), expected.has_value()) << "ray " << i;
        if (!got) continue;
        ++hits;
        EXPECT_EQ(got->collider->Object().Name(), expected->collider->Object().Name())
            << "ray " << i;
        EXPECT_TRUE(SameBits(got->fraction, expected->fraction)) << "ray " << i;
        EXPECT_TRUE(SameBits(got->point.x, expected->point.x)) << "ray " << i;
        EXPECT_TRUE(SameBits(got->point.y, expected->point.y)) << "ray " << i;
        EXPECT_TRUE(SameBits(got->normal.x, expected->normal.x)) << "ray " << i;
        EXPECT_TRUE(SameBits(got->normal.y, expected->normal.y)) << "ray " << i;
    }
    // The comparison means something only if rays do meet shapes, and ties happen.
    EXPECT_GT(hits, 500);
    EXPECT_GT(ties, 100);
}

// Each ray of a sheet of parallel rays across the area, as "collider fraction" or "-", through a
// fresh batch or through the world itself.
std::vector<std::string> Sheet(bool batched, LayerMask mask) {
    std::vector<std::string> out;
    RaycastBatch2D batch(*PhysicsWorld::Current(), mask, {-6, -6}, {6, 6});
    for (int i = 0; i < 48; ++i) {
        const Vector2 from{-7.0f + 0.25f * static_cast<float>(i), -5};
        const Vector2 to = from + Vector2{2, 10};
        const auto hit = batched ? batch.Cast(from, to) : Physics2D::Raycast(from, to, mask);
        out.push_back(hit ? hit->collider->Object().Name() + " " + std::to_string(hit->fraction)
                          : "-");
    }
    return out;
}

// The grid of walls that stand still is kept between updates: every way the world's shapes
// change must reach it, and moving bodies are seen where they are now.
TEST(RaycastBatch, KeepsUpWithEveryChangeToTheWalls) {
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&, SceneObject& wall)> change;
    };
    const std::vector<Case> cases = {
        {"moved",
         [](PhysicsScene&, SceneObject& w) {
             w.GetTransform().SetPosition({2, -1});
         }},
        {"turned", [](PhysicsScene&, SceneObject& w) { w.GetTransform().SetRotation(50); }},
        {"resized",
         [](PhysicsScene&, SceneObject& w) {
             w.GetComponent<BoxCollider2D>()->size = {4, 0.5f};
         }},
        {"collider off",
         [](PhysicsScene&, SceneObject& w) { w.GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        {"object off", [](PhysicsScene&, SceneObject& w) { w.SetActive(false); }},
        {"made a trigger",
         [](PhysicsScene&, SceneObject& w) { w.GetComponent<BoxCollider2D>()->isTrigger = true; }},
        {"layer out of the mask", [](PhysicsScene&, SceneObject& w) { w.SetLayer(5); }},
        {"a wall added",
         [](PhysicsScene& s, SceneObject&) {
             s.Object("Added", {-2, 2}).AddComponent<BoxCollider2D>()->size = {3, 1};
         }},
        {"given a body that moves",
         [](PhysicsScene& s, SceneObject& w) {
             auto* body = w.AddComponent<Rigidbody2D>();
             body->bodyType = RigidbodyType2D::Kinematic;
             s.Steps(1);
             body->SetVelocity({0, 40});
         }},
        {"a still body moved",
         [](PhysicsScene& s, SceneObject& w) {
             auto* body = w.AddComponent<Rigidbody2D>();
             body->bodyType = RigidbodyType2D::Static;
             s.Steps(1);
             body->MovePosition({2, -1});
         }},
        {"a still body set moving",
         [](PhysicsScene& s, SceneObject& w) {
             auto* body = w.AddComponent<Rigidbody2D>();
             body->bodyType = RigidbodyType2D::Static;
             s.Steps(1);
             body->SetBodyType(RigidbodyType2D::Dynamic);
             body->SetVelocity({0, 40});
         }},
        {"a ball rolling in",
         [](PhysicsScene& s, SceneObject&) {
             Rigidbody2D& ball = s.Ball("Ball", {4, 4});
             s.Steps(1);
             ball.SetVelocity({-30, 0});
         }},
    };
    const LayerMask mask{0b1};
    for (const Case& c : cases) {
        PhysicsScene s;
        SceneObject& wall = s.Object("Wall", {0, 0});
        wall.AddComponent<BoxCollider2D>()->size = {2, 1};
        s.Object("Other", {-3, -1}).AddComponent<CircleCollider2D>()->radius = 0.7f;
        s.Steps(1);
        const std::vector<std::string> before = Sheet(true, mask);
        ASSERT_EQ(before, Sheet(false, mask)) << c.name;
        c.change(s, wall);
        s.Steps(2);
        const std::vector<std::string> after = Sheet(false, mask);
        EXPECT_NE(after, before) << c.name << ": the change changes nothing";
        EXPECT_EQ(Sheet(true, mask), after) << c.name;
    }
}

}  // namespace
}  // namespace physics_test
